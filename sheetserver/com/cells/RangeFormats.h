// The formats of the cells of a range, one attribute at a time: what
// Range.HorizontalAlignment, Range.Font.Bold and their kin read and change.
// Formats are shared, so a change gives each cell the (interned) format
// that differs from its own in that attribute only.
#pragma once

#include "CellsInRange.h"

#include "model/Workbook.h"

#include <functional>
#include <map>
#include <optional>

namespace sheetserver {

// Cells that do not exist yet get a format of their own only in ranges up to
// this size; in larger ones (whole columns, the whole sheet) only existing
// cells change.
constexpr int64_t kMaxCellsCreatedForFormat = int64_t{1} << 16;

inline const sheet::CellFormat& FormatOf(const sheet::Workbook& book, uint32_t index) {
    return index < book.formats.size() ? book.formats[index] : book.formats.front();
}

// The attribute's value when every cell of the range has the same, nullopt
// when they differ. Cells that do not exist have the default format, except
// in ranges too large to give them formats of their own (see ChangeFormats),
// where what the existing cells share is the range's.
template <class T>
std::optional<T> CommonAttribute(const sheet::Workbook& book, const sheet::Sheet& sheet,
                                 const sheet::RangeRef& range, T sheet::CellFormat::*attribute) {
    std::optional<T> common;
    bool mixed = false;
    int64_t visited = 0;
    ForEachCellIn(sheet.cells, range, [&](sheet::CellRef, const sheet::Cell& cell) {
        ++visited;
        const T& value = FormatOf(book, cell.format).*attribute;
        if (!common) common = value;
        else if (!(*common == value)) mixed = true;
    });
    const bool absentCellsCount = AreaOf(range) <= kMaxCellsCreatedForFormat || visited == 0;
    if (visited < AreaOf(range) && absentCellsCount) {
        const T& value = book.formats.front().*attribute;
        if (!common) common = value;
        else if (!(*common == value)) mixed = true;
    }
    if (mixed) return std::nullopt;
    return common;
}

// Applies `change` to the format of every cell of the range.
void ChangeFormats(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range,
                   const std::function<void(sheet::CellFormat&)>& change);

}  // namespace sheetserver
