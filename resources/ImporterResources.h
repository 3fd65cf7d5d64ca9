// Identifiers of the File Importer (IDD_FILE_IMPORTER); included by
// resource.h.
#pragma once

#define IDC_IMPORTER_FILES          6051
#define IDC_IMPORTER_ADD            6052
#define IDC_IMPORTER_REMOVE         6053
#define IDC_IMPORTER_IMPORT         6054
#define IDC_IMPORTER_SAVE_FOLDER    6055
#define IDC_IMPORTER_FORMAT         6056
#define IDC_IMPORTER_BROWSE         6057
#define IDC_IMPORTER_FIXED_WIDTH    6058
#define IDC_IMPORTER_DELIMITER      6059
#define IDC_IMPORTER_WIDTHS         6060
#define IDC_IMPORTER_WIDTHS_BUTTON  6063  // beside the widths; no action
#define IDC_IMPORTER_QUALIFIER      6064
#define IDC_IMPORTER_RENAME         6065
#define IDC_IMPORTER_OVERWRITE      6066
#define IDC_IMPORTER_STOP           6067
#define IDC_IMPORTER_TAB            6075
#define IDC_IMPORTER_SEMICOLON      6076
#define IDC_IMPORTER_COMMA          6077
#define IDC_IMPORTER_SPACE          6078

#define IDS_TIP_FIXED_WIDTHS        6080  // the balloon tip of the widths edit
#define IDS_QUALIFIER_NONE          6081  // "{none}" in the Text Qualifier list
