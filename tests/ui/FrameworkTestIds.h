/*
 * Resource identifiers the framework tests use for dialogs, a control and a string.
 */
#pragma once
#define IDD_OUTER 100
#define IDD_INNER 101
#define IDD_MISSING 199
#define IDC_CHECK 1000
#define IDS_PROGRAM_ONLY 1500
