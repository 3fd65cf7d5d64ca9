// Identifiers of the Conversion dialog; included by resource.h.
#pragma once

// Conversion dialog (IDD_OPERATION_CONVERT).
#define IDC_CONVERT_FORMAT          1040
#define IDC_CONVERT_OVERWRITE       1041
#define IDC_CONVERT_SKIP            1042
#define IDC_CONVERT_RENAME          1043
#define IDC_CONVERT_WORKBOOK        1044
#define IDC_CONVERT_WORKSHEET       1045
#define IDC_CONVERT_SHEET_NAME      1046
