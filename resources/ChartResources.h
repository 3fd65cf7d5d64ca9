// Identifiers of the Chart and Sheet/Chart Remove dialogs and of the chart
// type names, included by resource.h.
#pragma once

// Chart dialog (IDD_OPERATION_CHART).
#define IDC_CHART_SHEET_NAME        1146
#define IDC_CHART_RANGE             1147
#define IDC_CHART_BY_ROW            1148
#define IDC_CHART_BY_COLUMN         1149
#define IDC_CHART_NEW_SHEET         1150
#define IDC_CHART_OBJECT            1151
#define IDC_CHART_LEFT              1152
#define IDC_CHART_TOP               1153
#define IDC_CHART_WIDTH             1154
#define IDC_CHART_HEIGHT            1155
#define IDC_CHART_SELECTED_TYPE     1157
#define IDC_CHART_GROUPS            1159
#define IDC_CHART_SUBTYPES          1160
#define IDC_CHART_NAME              1161

// Sheet/Chart Remove dialog (IDD_OPERATION_SHEET_REMOVE).
#define IDC_REMOVE_EMPTY_SHEETS     3041
#define IDC_REMOVE_SHEET            3042
#define IDC_REMOVE_CHART_SHEET      3043
#define IDC_REMOVE_CHART_OBJECT     3044
#define IDC_REMOVE_SHEET_NAME       3045
#define IDC_REMOVE_CHART_SHEET_NAME 3046
#define IDC_REMOVE_CHART_OBJECT_NAME 3047

// Chart groups: IDS_CHART_GROUP_FIRST + 0 "Column" ... + 6 "Stock".
#define IDS_CHART_GROUP_FIRST       2090
// Chart subtypes, 2097 to 2137; the dialog's table maps each to its code.
#define IDS_CHART_SUBTYPE_FIRST     2097
