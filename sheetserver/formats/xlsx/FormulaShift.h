// Moving a formula to another cell: its relative references shift with it.
// A shared formula is stored once, in the first cell of its range; every
// other cell of the range holds the same formula shifted by its distance
// from that cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sheet::xlsx {

// Shifts the relative parts of the A1 references in `formula` ("B2", "$B2",
// "B:D", "2:5", parts of ranges and sheet-qualified references) by `rows`
// and `cols`. Absolute parts ("$B$2") stay; text in quotes, quoted sheet
// names and structured references are left alone. A reference pushed off
// the grid becomes #REF!.
std::wstring ShiftFormula(std::wstring_view formula, int32_t rows, int32_t cols);

}  // namespace sheet::xlsx
