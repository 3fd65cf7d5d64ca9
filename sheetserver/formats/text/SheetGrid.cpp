/*
 * Walks the sheet's ordered cells once with a single iterator while filling each grid row into a
 * reused vector, so every cell is visited once however many rows there are.
 */
#include "formats/text/SheetGrid.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace sheet::text {

void ForEachGridRow(const Sheet& sheet,
                    const std::function<void(std::span<const Cell* const> row)>& visitRow) {
    const std::optional<RangeRef> used = sheet.UsedRange();
    if (!used) return;
    const int32_t lastRow = used->last.row;
    const int32_t lastColumn = used->last.col;
    std::vector<const Cell*> row(static_cast<size_t>(lastColumn));
    auto next = sheet.cells.begin();  // cells are ordered row by row
    for (int32_t r = 1; r <= lastRow; ++r) {
        std::fill(row.begin(), row.end(), nullptr);
        // Each cell is consumed once. Cells with a column outside 1 to lastColumn, or without
        // content, are passed over. For a used range ending at C3 with cells at B2 and C3, row 2
        // is {null, B2, null}.
        for (; next != sheet.cells.end() && next->first.row <= r; ++next) {
            const auto& [ref, cell] = *next;
            if (ref.row == r && ref.col >= 1 && ref.col <= lastColumn && cell.HasContent())
                row[static_cast<size_t>(ref.col - 1)] = &cell;
        }
        visitRow(row);
    }
}

}  // namespace sheet::text
