// The column widths of a sheet read from legacy or binary records, each of
// which sets the width of a span of columns.
#pragma once

#include "model/Workbook.h"

#include <algorithm>
#include <cstdint>

namespace sheet::xls {

class ColumnWidthReader {
public:
    explicit ColumnWidthReader(int32_t columns)
        : columns_(static_cast<uint32_t>(columns)), left_(size_t{columns_} * kPassesAllowed) {}

    // Sets columns `first` to `last` (from 0; a span past the grid is cut at
    // its edge) to `characters`, at most the widest a column can be. False
    // when the sheet has set more widths than a sheet can: records may
    // overlap, but not without end, as each costs a pass over its columns.
    bool Set(Sheet& sheet, uint32_t first, uint32_t last, double characters) {
        last = std::min(last, columns_ - 1);
        if (first > last) return true;
        const size_t count = size_t{last} - first + 1;
        if (count > left_) return false;
        left_ -= count;
        characters = std::min(characters, kMaxCharacters);
        for (uint32_t col = first; col <= last; ++col) sheet.columnWidths[static_cast<int32_t>(col) + 1] = characters;
        return true;
    }

private:
    static constexpr size_t kPassesAllowed = 16;
    static constexpr double kMaxCharacters = 255;

    uint32_t columns_;
    size_t left_;
};

}  // namespace sheet::xls
