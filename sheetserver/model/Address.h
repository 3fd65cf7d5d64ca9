// A1-style cell addresses: column letters, cell references and ranges as the
// automation interface's Range accepts them.
#pragma once

#include <string>
#include <string_view>

#include "model/Workbook.h"

namespace sheet {

// "A" is 1, "Z" 26, "AA" 27, ... "XFD" 16384. Letters in either case; false
// for anything else or a column beyond the grid.
bool ParseColumnLetters(std::wstring_view letters, int32_t& col);
std::wstring ColumnLetters(int32_t col);

// "B7" or "$B$7" (either "$" optional). False for a malformed reference or
// one outside the grid. The narrow form reads the bytes of a file.
bool ParseCellRef(std::wstring_view text, CellRef& ref);
bool ParseCellRef(std::string_view text, CellRef& ref);

// A cell ("A1"), a rectangle ("B2:D5", corners in any order), whole columns
// ("A:A", "B:D") or whole rows ("1:3"), each part with optional "$" marks.
// Anything else (blanks, sheet names, lists, names) is refused.
bool ParseRange(std::wstring_view text, RangeRef& range);
bool ParseRange(std::string_view text, RangeRef& range);

// "B7"; a range as "B2:D5", or "B2" when it is one cell.
std::wstring FormatCellRef(CellRef ref);
std::wstring FormatRange(const RangeRef& range);

}  // namespace sheet
