// Identifiers of the Print dialog, its header and footer dialog and its
// margin dialog, and of the texts of their lists; included by resource.h.
#pragma once

// Print dialog (IDD_OPERATION_PRINT).
#define IDC_PRINT_PAPER_SIZE        1076
#define IDC_PRINT_ZOOM              1079
#define IDC_PRINT_GRIDLINES_CHECK   1080
#define IDC_PRINT_WORKBOOK          1081
#define IDC_PRINT_WORKSHEET         1082
#define IDC_PRINT_SHEET_NAME        1083
#define IDC_PRINT_PAPER_SIZE_CHECK  5130
#define IDC_PRINT_ORIENTATION_CHECK 5131
#define IDC_PRINT_FIT_CHECK         5132
#define IDC_PRINT_GRIDLINES         5134
#define IDC_PRINT_FIT               5135
#define IDC_PRINT_HEADER_FOOTER_CHECK 5136
#define IDC_PRINT_MARGIN_CHECK      5137
#define IDC_PRINT_ORIENTATION       5138
#define IDC_PRINT_MARGIN_SETUP      5139
#define IDC_PRINT_HEADER_FOOTER_SETUP 5140
#define IDC_PRINT_PRINTER           5141

// Header and footer dialog (IDD_PRINT_HEADER_FOOTER): check box, then edit.
#define IDC_LEFT_HEADER             5146
#define IDC_LEFT_HEADER_CHECK       5147
#define IDC_RIGHT_HEADER            5148
#define IDC_RIGHT_HEADER_CHECK      5149
#define IDC_CENTER_HEADER_CHECK     5150
#define IDC_CENTER_HEADER           5151
#define IDC_LEFT_FOOTER_CHECK       5152
#define IDC_LEFT_FOOTER             5153
#define IDC_RIGHT_FOOTER            5154
#define IDC_RIGHT_FOOTER_CHECK      5155
#define IDC_CENTER_FOOTER           5156
#define IDC_CENTER_FOOTER_CHECK     5157

// Margin dialog (IDD_PRINT_MARGIN).
#define IDC_LEFT_MARGIN_CHECK       5161
#define IDC_LEFT_MARGIN             5162
#define IDC_RIGHT_MARGIN_CHECK      5163
#define IDC_RIGHT_MARGIN            5164
#define IDC_TOP_MARGIN_CHECK        5165
#define IDC_TOP_MARGIN              5166
#define IDC_BOTTOM_MARGIN_CHECK     5167
#define IDC_BOTTOM_MARGIN           5168
#define IDC_HEADER_MARGIN_CHECK     5169
#define IDC_HEADER_MARGIN           5170
#define IDC_FOOTER_MARGIN_CHECK     5171
#define IDC_FOOTER_MARGIN           5172

// Paper names, in the order of the paper list: "Letter", "A3", "A4",
// "A4 small", "A5", "B4", "B5".
#define IDS_PAPER_LETTER            2001
#define IDS_PAPER_A3                2002
#define IDS_PAPER_A4                2003
#define IDS_PAPER_A4_SMALL          2004
#define IDS_PAPER_A5                2005
#define IDS_PAPER_B4                2006
#define IDS_PAPER_B5                2007
// The other lists' items, in list order.
#define IDS_ORIENTATION_PORTRAIT    2008
#define IDS_ORIENTATION_LANDSCAPE   2009
#define IDS_FIT_ZOOM                2010
#define IDS_FIT_PAGES_TALL          2011
#define IDS_FIT_PAGES_WIDE          2012
#define IDS_GRIDLINES_YES           2013
#define IDS_GRIDLINES_NO            2014
// "%s" is the margin as typed.
#define IDS_MARGIN_NOT_A_NUMBER     2015
