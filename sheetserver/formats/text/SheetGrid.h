// A worksheet seen as a grid from A1 to its last used row and column, the
// shape in which the text formats write it.
#pragma once

#include <functional>
#include <span>

#include "model/Workbook.h"

namespace sheet::text {

// Calls `visitRow` for each row from 1 to the last row with content, with
// one entry per column up to the last column with content in any row: the
// cell there, or nullptr where there is no cell with content. Leading empty
// rows and columns are kept, so the written grid lines up with the sheet.
void ForEachGridRow(const Sheet& sheet,
                    const std::function<void(std::span<const Cell* const> row)>& visitRow);

}  // namespace sheet::text
