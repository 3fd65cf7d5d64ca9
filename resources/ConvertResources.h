// Identifiers of the Conversion dialog; included by resource.h.
#pragma once

// Conversion dialog (IDD_OPERATION_CONVERT).
#define IDC_CONVERT_FORMAT          1040
// Overwrite, Skip and Rename are consecutive, 1041 to 1043, directly after the format list.
#define IDC_CONVERT_OVERWRITE       1041
#define IDC_CONVERT_SKIP            1042
#define IDC_CONVERT_RENAME          1043
// Workbook and Worksheet, 1044 and 1045, are followed by the sheet name at 1046.
#define IDC_CONVERT_WORKBOOK        1044
#define IDC_CONVERT_WORKSHEET       1045
#define IDC_CONVERT_SHEET_NAME      1046

// File Exporter (IDD_FILE_EXPORTER).
#define IDC_EXPORTER_FILES          6150
// The File Exporter's identifiers run without a gap from 6150 to 6159.
#define IDC_EXPORTER_ADD            6151
#define IDC_EXPORTER_REMOVE         6152
#define IDC_EXPORTER_EXPORT         6153
#define IDC_EXPORTER_STOP           6154
#define IDC_EXPORTER_SAVE_FOLDER    6155
#define IDC_EXPORTER_BROWSE         6156
#define IDC_EXPORTER_FORMAT         6157
#define IDC_EXPORTER_RENAME         6158
#define IDC_EXPORTER_OVERWRITE      6159
