// Identifiers of the program's resources: menus, commands, dialog templates
// and their controls, strings, accelerators and pictures. The program and both
// language libraries are built from resources that share these numbers, so a
// number here never changes once released.
#pragma once

// ---- Menus ---------------------------------------------------------------
#define IDR_MAINFRAME               101   // main menu and its accelerator table
// The converter tools' list menus sit at 560 and 561 and the main window's at 601 to 605. No two
// menu numbers here are equal.
#define IDR_MENU_IMPORTER_FILES     560   // File Importer's file list
#define IDR_MENU_EXPORTER_FILES     561   // File Exporter's file list
#define IDR_MENU_FILE_LIST          601   // main window's file list
#define IDR_MENU_OPERATION_LIST     602   // main window's operation list
#define IDR_MENU_REPLACE_PAIRS      605   // Replace dialog's pair list

// ---- Commands: project ---------------------------------------------------
#define IDM_PROJECT_NEW             102
#define IDM_PROJECT_OPEN            103
#define IDM_PROJECT_SAVE            104
#define IDM_PROJECT_SAVEAS          105
#define IDM_PROJECT_OPTIONS         106
#define IDM_PROJECT_EXIT            108

// ---- Commands: files -----------------------------------------------------
#define IDM_FILE_ADD                111
#define IDM_FILE_ADD_FOLDER         112
// Remove, check and uncheck follow Add and Add folder in one run, 111 to 115.
#define IDM_FILE_REMOVE             113
#define IDM_FILE_CHECK              114
#define IDM_FILE_UNCHECK            115
#define IDM_FILE_RESET_UNPROCESSED  117
#define IDM_FILE_RESET_COMPLETED    118
#define IDM_FILE_OPEN               122
#define IDM_FILE_OPEN_TARGET        123
#define IDM_FILE_OPEN_FOLDER        124
#define IDM_FILE_OPEN_TARGET_FOLDER 125

// ---- Commands: operations ------------------------------------------------
#define IDM_OPERATION_REMOVE        139
#define IDM_OPERATION_EDIT          140
// Same number as IDD_OPERATION_ADD. A command number and a dialog template number are looked up in
// different places, so one value can serve both.
#define IDM_OPERATION_ADD           6014

// ---- Commands: run, view, help, tools -------------------------------------
#define IDM_RUN                     141
// Run and Stop are 141 and 142, and their tool bar images are 5 and 6.
#define IDM_STOP                    142
#define IDM_VIEW_TOOLBAR            150
#define IDM_VIEW_STATUSBAR          151
#define IDM_VIEW_LANGUAGE           152
#define IDM_HELP                    190
#define IDM_ABOUT                   191
#define IDM_HELP_ONLINE             3003
#define IDM_TUTORIAL_ONLINE         3004
// Also the numbers of IDD_FILE_IMPORTER and IDD_FILE_EXPORTER.
#define IDM_FILE_IMPORTER           6050
#define IDM_FILE_EXPORTER           6130
// Del: removes the selection of whichever list has the focus.
#define IDM_DELETE_SELECTION        160

// ---- Commands: Replace dialog's pair menu --------------------------------
#define IDM_PAIR_REMOVE             651
#define IDM_PAIR_ADD                652
#define IDM_PAIR_EDIT               653

// ---- Main window's image buttons (control id = command id) ---------------
#define IDC_BUTTON_ADD_FILES        6000
// Consecutive, as are their tips: IDS_TIP_ADD_FILES to IDS_TIP_REMOVE_OPERATIONS are 2310 +
// (button − 6000), so IDC_BUTTON_ADD_OPERATION 6002 pairs with 2312.
#define IDC_BUTTON_REMOVE_FILES     6001
#define IDC_BUTTON_ADD_OPERATION    6002
#define IDC_BUTTON_REMOVE_OPERATIONS 6003
#define IDC_STATUSBAR               203

// ---- Pictures ------------------------------------------------------------
#define IDB_TOOLBAR                 500   // tool bar strip, 16 x 16 images
#define IDB_MENU_NEW                503
#define IDB_MENU_OPEN               504
#define IDB_MENU_SAVE               505
#define IDB_MENU_RUN                507
#define IDB_MENU_ADD_FILE           509
#define IDB_MENU_STOP               510
#define IDB_MENU_EXIT               511
#define IDB_MENU_SAVEAS             512
// IDB_SPLASH 520 sits beside the splash template IDD_SPLASH 521 and its picture control 522.
#define IDB_SPLASH                  520
#define IDB_MENU_ADD_OPERATION      6004
#define IDB_MENU_REMOVE             6005
#define IDB_MENU_EDIT               6007
#define IDB_MENU_HELP_ONLINE        6008
#define IDB_MENU_HELP               6009
#define IDB_BUTTON_ADD              6010  // 24 x 24
#define IDB_BUTTON_REMOVE           6011  // 24 x 24
#define IDB_BANNER                  6012
#define IDB_MENU_TUTORIAL           6013
#define IDI_QUORVEL                 550

// Image indices in IDB_TOOLBAR.
#define TOOLBAR_IMAGE_NEW           0
// The indices skip 3, 4 and 7, so those images of the strip have no constant here.
#define TOOLBAR_IMAGE_OPEN          1
#define TOOLBAR_IMAGE_SAVE          2
#define TOOLBAR_IMAGE_RUN           5
#define TOOLBAR_IMAGE_STOP          6
#define TOOLBAR_IMAGE_EXIT          8
// One past the highest index, 8. With nine 16-pixel images side by side, the strip is 9 × 16 = 144
// pixels wide.
#define TOOLBAR_IMAGE_COUNT         9

// ---- Dialog templates of the main window ---------------------------------
#define IDD_SPLASH                  521
#define IDC_SPLASH_PICTURE          522
#define IDD_ABOUT                   1200
#define IDC_ABOUT_ICON              1203
#define IDC_ABOUT_VERSION           1204
#define IDD_SELECT_TARGET           1136
#define IDC_SELECT_TARGET_NAMES     1137

// ---- Options sheet -------------------------------------------------------
#define IDD_OPTIONS_TEXT_PARSE      1201
#define IDD_OPTIONS_SAVE            1202
// The Run page's template 1230 is followed by its two controls, 1231 and 1232.
#define IDD_OPTIONS_RUN             1230
#define IDC_OPT_DEFAULT_FORMAT      1206
#define IDC_OPT_SAVE_BESIDE_SOURCE  1207
// The alternatives of each pair have consecutive numbers (1207–1208, 1211–1212, 1231–1232), so a
// first-to-last range of buttons covers the pair and nothing else.
#define IDC_OPT_SAVE_TO_FOLDER      1208
#define IDC_OPT_BROWSE_FOLDER       1209
#define IDC_OPT_SAVE_FOLDER         1210
#define IDC_OPT_OVERWRITE           1211
#define IDC_OPT_RENAME              1212
// Delimiter choices run 1213 to 1216; 1217 and 1218 are unused here.
#define IDC_OPT_TAB                 1213
#define IDC_OPT_SEMICOLON           1214
#define IDC_OPT_COMMA               1215
#define IDC_OPT_SPACE               1216
#define IDC_OPT_CONSECUTIVE         1219
#define IDC_OPT_QUALIFIER           1220
#define IDC_OPT_START_ROW           1221
#define IDC_OPT_ERROR_STOP          1231
#define IDC_OPT_ERROR_CONTINUE      1232

// ---- Language dialog -----------------------------------------------------
#define IDD_LANGUAGE                670
// The language list is the only control numbered here for its dialog, 671 after the template's
// 670.
#define IDC_LANGUAGE_LIST           671

// ---- Operation chooser ---------------------------------------------------
#define IDD_OPERATION_ADD           6014
// One button per operation kind, 6015 to 6021, right after the chooser's own template number.
#define IDC_ADD_REPLACE             6015
#define IDC_ADD_FORMULA             6016
#define IDC_ADD_FONT                6017
#define IDC_ADD_CHART               6018
#define IDC_ADD_PROPERTIES          6019
#define IDC_ADD_PRINT               6020
#define IDC_ADD_SHEET_REMOVE        6021

// ---- Replace dialog and its pair dialog ----------------------------------
#define IDD_OPERATION_REPLACE       1085
// Control numbers only need to differ within one dialog. 1020 to 1022 here are also
// IDC_FONT_SIZE_CHECK, IDC_FONT_BOLD_CHECK and IDC_FONT_COLOR in the Font dialog.
#define IDC_REPLACE_WHOLE           1020
#define IDC_REPLACE_PART            1021
#define IDC_REPLACE_MATCH_CASE      1022
#define IDC_REPLACE_ADD             1089
#define IDC_REPLACE_WORKBOOKS       1090
#define IDC_REPLACE_WORKSHEET       1091
#define IDC_REPLACE_RANGE           1094
#define IDC_REPLACE_PAIRS           1095
#define IDC_REPLACE_SHEET_NAME      1098
#define IDC_REPLACE_LOAD            1099
// The pair dialog's template. 1025 is also IDC_FONT_NAME, a control number, which does not clash
// with a template number.
#define IDD_REPLACE_PAIR            1025
// The pair dialog's two fields, 1023 and 1024, in the same order as the list headers
// IDS_COLUMN_VALUE and IDS_COLUMN_REPLACEMENT.
#define IDC_PAIR_VALUE              1023
#define IDC_PAIR_REPLACEMENT        1024

// ---- Font dialog ---------------------------------------------------------------
#define IDC_FONT_ITALIC_CHECK       1008
#define IDC_FONT_UNDERLINE_CHECK    1009
#define IDC_FONT_SHEET_NAME         1011
#define IDC_FONT_RANGE              1013
#define IDC_FONT_SIZE               1014
#define IDC_FONT_ITALIC             1015
#define IDC_FONT_UNDERLINE          1016
#define IDC_FONT_COLOR_CHECK        1017
#define IDC_FONT_NAME_CHECK         1019
#define IDC_FONT_SIZE_CHECK         1020
#define IDC_FONT_BOLD_CHECK         1021
#define IDC_FONT_COLOR              1022
#define IDC_FONT_NAME               1025
#define IDC_FONT_BOLD               1026
// Compare IDC_FORMULA_WORKBOOK/WORKSHEET 5122/5123 and IDC_REPLACE_WORKBOOKS/WORKSHEET 1090/1091:
// each dialog numbers these choices on its own.
#define IDC_FONT_WORKBOOK           1028
#define IDC_FONT_WORKSHEET          1029
#define IDS_YES                     2041
#define IDS_NO                      2042
#define IDS_UNDERLINE_NONE          2070
#define IDS_UNDERLINE_SINGLE        2071
#define IDS_UNDERLINE_DOUBLE        2072
#define IDS_UNDERLINE_SINGLE_ACCOUNTING 2073
#define IDS_UNDERLINE_DOUBLE_ACCOUNTING 2074
// ---- Formula dialog ----------------------------------------------------------
#define IDC_FORMULA_INSERT_IN_FRONT 5116
#define IDC_FORMULA_OVERWRITE       5117
#define IDC_FORMULA_TEXT            5118
#define IDC_FORMULA_POSITION_TYPE   5119
#define IDC_FORMULA_POSITION        5120
#define IDC_FORMULA_WORKBOOK        5122
#define IDC_FORMULA_WORKSHEET       5123
#define IDC_FORMULA_SHEET_NAME      5125
#define IDC_FORMULA_INSERT_AFTER    5127
#define IDC_FORMULA_LIST_HINT       6207
#define IDC_FORMULA_LIST            6208
#define IDS_POSITION_ROW            2149
#define IDS_POSITION_COLUMN         2150
#define IDS_POSITION_LAST_ROW       2151
#define IDS_POSITION_LAST_COLUMN    2152
#define IDS_HINT_LIST_COLUMNS       2153
#define IDS_HINT_LIST_ROWS          2154
// ---- Document properties dialog ----------------------------------------------
#define IDC_PROPERTY_TITLE          3010
#define IDC_PROPERTY_SUBJECT        3011
#define IDC_PROPERTY_AUTHOR         3012
#define IDC_PROPERTY_MANAGER        3013
#define IDC_PROPERTY_COMPANY        3014
#define IDC_PROPERTY_CATEGORY       3015
#define IDC_PROPERTY_COMMENTS       3016
#define IDC_PROPERTY_HYPERLINK      3017
#define IDC_PROPERTY_KEYWORDS       3018
#define IDC_PROPERTY_TITLE_CHECK    3019
#define IDC_PROPERTY_COMPANY_CHECK  3020
#define IDC_PROPERTY_CATEGORY_CHECK 3021
#define IDC_PROPERTY_KEYWORDS_CHECK 3022
#define IDC_PROPERTY_COMMENTS_CHECK 3023
#define IDC_PROPERTY_MANAGER_CHECK  3024
#define IDC_PROPERTY_AUTHOR_CHECK   3025
#define IDC_PROPERTY_HYPERLINK_CHECK 3026
#define IDC_PROPERTY_SUBJECT_CHECK  3027
#define IDC_PROPERTY_LOAD           3028
// ---- Templates of the other operation dialogs and the converter tools -----
#define IDD_OPERATION_FONT          1001
#define IDD_OPERATION_CONVERT       1039
#define IDD_OPERATION_PRINT         1075
#define IDD_OPERATION_CHART         1145
#define IDD_OPERATION_PROPERTIES    3009
#define IDD_OPERATION_SHEET_REMOVE  3040
#define IDD_OPERATION_FORMULA       5115
#define IDD_PRINT_HEADER_FOOTER     5145
#define IDD_PRINT_MARGIN            5160
#define IDD_FILE_IMPORTER           6050
#define IDD_FILE_EXPORTER           6130

// ---- Strings: tool bar labels (tips use the command's own number) --------
#define IDS_LABEL_NEW               2050
// Each label's number is 2050 plus the index of its image in IDB_TOOLBAR: Open is 2050 + 1 = 2051,
// Run 2050 + 5 = 2055 and Exit 2050 + 8 = 2058.
#define IDS_LABEL_OPEN              2051
#define IDS_LABEL_SAVE              2052
#define IDS_LABEL_RUN               2055
#define IDS_LABEL_STOP              2056
#define IDS_LABEL_EXIT              2058

// ---- Strings: spreadsheet version in the status bar ----------------------
#define IDS_EXCEL_5                 2061
#define IDS_EXCEL_95                2062
#define IDS_EXCEL_97                2063
#define IDS_EXCEL_2000              2064
#define IDS_EXCEL_2002              2065
#define IDS_EXCEL_2003              2066
#define IDS_EXCEL_2007              2067
#define IDS_EXCEL_2010              2068
#define IDS_EXCEL_UNKNOWN           2069

// ---- Strings: Replace dialog's pair list ---------------------------------
#define IDS_COLUMN_VALUE            2141
#define IDS_COLUMN_REPLACEMENT      2142

// ---- Strings: list columns -----------------------------------------------
#define IDS_COLUMN_FILE             2301
#define IDS_COLUMN_PATH             2302
#define IDS_COLUMN_STATUS           2303
#define IDS_COLUMN_TARGET_FILE      2304
#define IDS_COLUMN_OPERATION        2305

// ---- Strings: tool tips --------------------------------------------------
#define IDS_TIP_ADD_FILES           2310
#define IDS_TIP_REMOVE_FILES        2311
#define IDS_TIP_ADD_OPERATION       2312
#define IDS_TIP_REMOVE_OPERATIONS   2313
#define IDS_TIP_LOAD_PAIRS          2314

// ---- Strings: window texts, questions and warnings -----------------------
#define IDS_APP_NAME                2320  // caption of the program's own questions
#define IDS_SAVE_CHANGES            2321  // "Save changes to %s?"
#define IDS_RUN_PROGRESS            2322  // "File %d of %d"
#define IDS_ADD_FOLDER_RECURSIVE    2323
#define IDS_ADD_FOLDER_CAPTION      2324
#define IDS_CONFIRM_REPLACE_FILE    2325  // "%s already exists..."
#define IDS_CONFIRM_SAVEAS_CAPTION  2326
#define IDS_PROJECT_FILTER          2327  // file dialog filter name of .pxl
// Several texts sit next to their captions: IDS_EXCEL_MISSING 2328 next to 2329, and
// IDS_ADD_FOLDER_RECURSIVE 2323 next to 2324.
#define IDS_EXCEL_MISSING           2328
#define IDS_EXCEL_MISSING_CAPTION   2329
// The Options sheet's caption and its page titles. The titles are in the order Save, Text parse,
// Run, while the page templates are numbered 1202, 1201 and 1230.
#define IDS_OPTIONS_CAPTION         2330
#define IDS_OPTIONS_PAGE_SAVE       2331
#define IDS_OPTIONS_PAGE_TEXT_PARSE 2332
#define IDS_OPTIONS_PAGE_RUN        2333
#define IDS_SAVE_FOLDER_MISSING     2334
#define IDS_INPUT_ERROR_CAPTION     2335
#define IDS_CHOOSE_DIRECTORY        2336
#define IDS_SHEET_NAME_EMPTY        2340
// Distinct from IDS_INPUT_ERROR_CAPTION 2335 despite the similar name, so changing one text leaves
// the other as it is.
#define IDS_ERROR_INPUT_CAPTION     2341
#define IDS_PAIRS_FILE_FORMAT       2342
#define IDS_PAIR_NOT_STORABLE       2343  // a value the project file cannot hold
#define IDS_OPERATION_UNAVAILABLE   2344  // a kind without its operation yet
#define IDS_PAIRS_FILE_UNREADABLE   2345
#define IDS_ABOUT_VERSION           2346
#define IDS_CHART_FIELDS_EMPTY      2347
#define IDS_INVALID_INPUT           2348
#define IDS_WARNING_CAPTION         2349
#define IDS_PROPERTIES_GET_ERROR    2350
#define IDS_FILE_OPEN_ERROR         2351
#define IDS_ERROR_CAPTION           2352

#include "ChartResources.h"
#include "PrintResources.h"
#include "ConvertResources.h"
#include "ImporterResources.h"
