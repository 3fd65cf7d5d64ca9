// Makes the program believe a spreadsheet of some version runs, for the lists
// that depend on it.
#pragma once
#include <string>

// A spreadsheet of that major version whose program file is a stub of that
// file version (14.0.6425.1000 or 14.0.6425.999), built beside the
// substitute server; a test failure when not run through ctest.
void PresentExcel(int majorVersion, const std::wstring& programVersion);
