// Walking the cells of a sheet that lie in a rectangle. Only cells that
// exist are visited, so a range as large as the whole grid costs no more
// than the sheet's own cells.
#pragma once

#include "model/Workbook.h"

#include <cstdint>

namespace sheetserver {

// Number of cells the rectangle covers (up to 2^34 for the whole grid).
inline int64_t AreaOf(const sheet::RangeRef& range) {
    return int64_t{range.last.row - range.first.row + 1} * (range.last.col - range.first.col + 1);
}

inline bool Covers(const sheet::RangeRef& range, sheet::CellRef ref) {
    return ref.row >= range.first.row && ref.row <= range.last.row && ref.col >= range.first.col &&
           ref.col <= range.last.col;
}

// Calls visit(CellRef, Cell&) for each existing cell in the rectangle, in
// row-major order. `visit` must not add or remove cells.
template <class Cells, class Visit>
void ForEachCellIn(Cells& cells, const sheet::RangeRef& range, Visit&& visit) {
    auto it = cells.lower_bound(range.first);
    while (it != cells.end() && it->first.row <= range.last.row) {
        const sheet::CellRef ref = it->first;
        if (ref.col < range.first.col) {
            it = cells.lower_bound(sheet::CellRef{ref.row, range.first.col});
        } else if (ref.col > range.last.col) {
            it = cells.lower_bound(sheet::CellRef{ref.row + 1, range.first.col});
        } else {
            visit(ref, it->second);
            ++it;
        }
    }
}

}  // namespace sheetserver
