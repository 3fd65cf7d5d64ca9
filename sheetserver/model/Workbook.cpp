/*
 * Implements the model's look-ups: used range, cell and sheet search, case-blind property name
 * order, and two ways to intern formats. A linear search serves single additions, and an ordered
 * index serves bulk ones.
 */
#include "model/Workbook.h"

#include <windows.h>

#include <algorithm>

namespace sheet {

std::optional<RangeRef> Sheet::UsedRange() const {
    std::optional<RangeRef> used;
    for (const auto& [ref, cell] : cells) {
        // A cell that holds only a format does not widen the used range.
        if (!cell.HasContent()) continue;
        if (!used) {
            used = RangeRef{ref, ref};
            continue;
        }
        // Rows arrive in order, so only the last row and the columns can grow.
        used->last.row = ref.row;
        // Columns can move either way, since each row's cells start again from that row's lowest
        // column.
        used->first.col = std::min(used->first.col, ref.col);
        used->last.col = std::max(used->last.col, ref.col);
    }
    return used;
}

const Cell* Sheet::Find(CellRef ref) const {
    auto it = cells.find(ref);
    return it == cells.end() ? nullptr : &it->second;
}

bool PropertyNameLess::operator()(std::wstring_view a, std::wstring_view b) const {
    // Ordinal comparison after upper-casing, as names compare in the
    // automation interface; the lengths decide between equal prefixes.
    return CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) ==
           CSTR_LESS_THAN;
}

// A linear scan that returns the first equal entry.
uint32_t Workbook::InternFormat(const CellFormat& format) {
    auto found = std::find(formats.begin(), formats.end(), format);
    if (found != formats.end()) return uint32_t(found - formats.begin());
    formats.push_back(format);
    return uint32_t(formats.size() - 1);
}

FormatInterner::FormatInterner(Workbook& book) : book_(book) {
    // If the book holds equal formats twice, emplace keeps the lower index.
    for (size_t i = 0; i < book.formats.size(); ++i) index_.emplace(book.formats[i], static_cast<uint32_t>(i));
}

uint32_t FormatInterner::Intern(const CellFormat& format) {
    // Offers the index the format would take if appended; when an equal format is already indexed,
    // emplace keeps it and returns that index.
    auto [found, added] = index_.emplace(format, static_cast<uint32_t>(book_.formats.size()));
    if (added) book_.formats.push_back(format);
    return found->second;
}

Sheet* Workbook::FindSheet(std::wstring_view name) const {
    // Ordinal comparison with case ignored; the first match in sheet order wins.
    for (const auto& sheet : sheets) {
        if (CompareStringOrdinal(sheet->name.data(), int(sheet->name.size()), name.data(),
                                 int(name.size()), TRUE) == CSTR_EQUAL)
            return sheet.get();
    }
    return nullptr;
}

Workbook MakeNewWorkbook() {
    // Its formats already hold the default format at index 0, from the member initializer.
    Workbook book;
    auto sheet = std::make_unique<Sheet>();
    sheet->name = L"Sheet1";
    book.sheets.push_back(std::move(sheet));
    return book;
}

}  // namespace sheet
