// The Options property sheet over the project options record.
#pragma once
#include <windows.h>

class CQuorvelOptions;

// Runs the sheet modally over `parent`, its pages and icon taken from
// `module` (the resource module, so that a language library supplies them),
// and edits `options` in place on each page's Apply. Returns PropertySheetW's
// result: 1 or more when something was applied, 0 when cancelled, -1 when the
// sheet could not be shown.
INT_PTR ShowOptionsSheet(HINSTANCE module, HWND parent, CQuorvelOptions& options);
