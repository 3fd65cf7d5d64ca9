// A worksheet as delimited text (CSV, tab-separated text).
#pragma once

#include <string>

#include "model/Workbook.h"

namespace sheet::text {

// One line per row of the sheet's grid, each ended by CR LF and holding a
// field for every column of the grid. Dates are written as they show, other
// values as shown in the General format. A field that holds the separator, a
// double quote or a line break is enclosed in double quotes, with its quotes
// doubled.
std::wstring DelimitedText(const Workbook& book, const Sheet& sheet, wchar_t separator);

}  // namespace sheet::text
