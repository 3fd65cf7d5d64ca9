// Reading and writing the values of a range of cells as automation variants:
// one cell as a scalar, more as a two-dimensional array (rows by columns,
// bounds from 1), as Range.Value and Range.Formula give them.
#pragma once

#include "model/Workbook.h"

#include <oaidl.h>

#include <cstdint>

namespace sheetserver {

// Larger ranges are refused with CallFailure rather than built in memory.
constexpr int64_t kMaxCellsPerCall = int64_t{1} << 20;

enum class CellReading { Value, Formula, FormulaR1C1 };

// A new variant (the caller clears it): each cell's value, or its entry text
// for the formula readings (empty text for an empty cell), with a formula's
// references in A1 or R1C1 style.
VARIANT ReadRange(const sheet::Sheet& sheet, const sheet::RangeRef& range, CellReading reading);

// Stores a scalar in every cell of the range, or an array cell by cell: a
// dimension of one repeats across the range, and cells beyond the array get
// #N/A. Emptying a range of any size only clears what is there. Nothing is
// changed when the value is refused (CallFailure).
void WriteRange(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range, const VARIANT& value);

}  // namespace sheetserver
