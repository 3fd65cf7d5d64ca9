/*
 * Applies one format change to every cell of a range, remembering the result for each original
 * format index so each distinct format is changed and interned only once.
 */
#include "RangeFormats.h"

namespace sheetserver {

void ChangeFormats(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range,
                   const std::function<void(sheet::CellFormat&)>& change) {
    // Each format changes the same way wherever it is used.
    std::map<uint32_t, uint32_t> changed;
    // Maps an old format index to its changed, interned index. Cells that share a format keep
    // sharing the new one.
    auto changedIndex = [&](uint32_t index) {
        auto known = changed.find(index);
        if (known != changed.end()) return known->second;
        sheet::CellFormat format = FormatOf(book, index);
        change(format);
        const uint32_t result = book.InternFormat(format);
        changed.emplace(index, result);
        return result;
    };

    // Small ranges reach every cell, and those missing are created through operator[]. A1:B2 has
    // area 4, so up to four cells may be added; larger ranges change only cells that already
    // exist.
    if (AreaOf(range) <= kMaxCellsCreatedForFormat) {
        for (int32_t row = range.first.row; row <= range.last.row; ++row) {
            for (int32_t col = range.first.col; col <= range.last.col; ++col) {
                sheet::Cell& cell = sheet.cells[{row, col}];
                cell.format = changedIndex(cell.format);
            }
        }
    } else {
        ForEachCellIn(sheet.cells, range,
                      [&](sheet::CellRef, sheet::Cell& cell) { cell.format = changedIndex(cell.format); });
    }
    sheet.modified = true;
}

}  // namespace sheetserver
