// Formulas and references written in R1C1 style, turned into A1 style:
// "R2C2:R5C4" is "$B$2:$D$5", and "R[-1]C" in B3 is "B2".
#pragma once

#include "model/Workbook.h"

#include <optional>
#include <string>
#include <string_view>

namespace sheetserver {

// How each converted reference marks its row and column, as ConvertFormula's
// ToAbsolute gives it; KeepAsWritten makes absolute what R1C1 wrote as
// absolute (R2) and relative what it wrote as relative (R[1], R).
enum class ReferenceMarks { KeepAsWritten = 0, Absolute = 1, AbsoluteRow = 2, AbsoluteColumn = 3, Relative = 4 };

// Converts every R1C1 reference in `formula` (a whole formula with or
// without "=", or a bare reference) relative to the cell `base`. Text in
// double quotes and quoted sheet names are left alone; names and functions
// that merely start with R or C ("ROUND(", "Cost") are not references. A
// reference that falls off the grid becomes #REF!.
std::wstring R1C1ToA1(std::wstring_view formula, sheet::CellRef base, ReferenceMarks marks);

// The other way: every A1 reference of `formula` written in R1C1 style as
// seen from `base`, "$B$2" as "R2C2" and "B2" in C3 as "R[-1]C[-1]". Text in
// double quotes and sheet names stay as they are.
std::wstring A1ToR1C1(std::wstring_view formula, sheet::CellRef base);

}  // namespace sheetserver
