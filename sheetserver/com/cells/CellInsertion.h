// Inserting blank cells into a sheet: the cells at and beyond the range move
// down or right, and every formula of the workbook that referred to a moved
// cell refers to it at its new place.
#pragma once

#include "model/Workbook.h"

namespace sheetserver {

enum class InsertShift { Down, Right };

// Where the inserted cells take their format from: the cells above (or to
// the left), the cells below (or to the right), or nowhere.
enum class FormatOrigin { LeftOrAbove, RightOrBelow, None };

// Throws CallFailure, changing nothing, when cells that hold something would
// be pushed off the grid.
void InsertCells(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range, InsertShift shift,
                 FormatOrigin origin);

}  // namespace sheetserver
