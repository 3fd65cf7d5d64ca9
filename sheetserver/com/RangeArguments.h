// Reading the arguments that name cells (Range("B2:D5"), Range(cell, cell),
// Cells(row, column)) and those of Insert.
#pragma once

#include "SheetHandle.h"
#include "cells/CellInsertion.h"

#include "model/Workbook.h"

namespace sheetserver {

class Argument;

// The rectangle Range(Cell1, Cell2) names. Each argument is an A1 address
// ("A1", "B2:D5", "A:A", "1:3") or a range of the same sheet; with both, the
// rectangle spans them. Throws CallFailure for anything else.
sheet::RangeRef RangeFromArguments(const SheetHandle& sheet, const Argument& cell1, const Argument& cell2);

// The cell Cells(row, column) names, counted from the corner of `within`;
// the column may be given by its letters. Cells(n) alone is the n-th cell,
// row by row. Throws CallFailure for a cell off the grid.
sheet::CellRef CellAt(const sheet::RangeRef& within, const Argument& row, const Argument& column);

// Insert's Shift: 1 or xlShiftToRight (-4161) moves cells right, 2 or
// xlShiftDown (-4121) down; without it the range's shape decides.
InsertShift InsertShiftFrom(const Argument& shift, const sheet::RangeRef& range);

// Insert's CopyOrigin: 0 (xlFormatFromLeftOrAbove, the default) or 1
// (xlFormatFromRightOrBelow); other values insert unformatted cells.
FormatOrigin FormatOriginFrom(const Argument& origin);

}  // namespace sheetserver
