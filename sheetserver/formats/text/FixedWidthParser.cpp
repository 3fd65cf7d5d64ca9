/*
 * Cuts each line of fixed-width text into fields at character positions. NormalisedLayout first
 * turns the given columns into a sorted list that starts at 0. Each line is then walked once by a
 * CharacterCursor, which converts character positions to UTF-16 offsets. The cursor only moves
 * forward, so SplitLine must ask for positions that never decrease.
 */
#include "formats/text/FixedWidthParser.h"

#include <algorithm>
#include <vector>

#include "formats/text/TextLines.h"

namespace sheet::text {

namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Sorted by start, one column per start, the first starting at 0: every
// character of a line then belongs to exactly one column.
std::vector<FixedWidthColumn> NormalisedLayout(std::span<const FixedWidthColumn> columns) {
    std::vector<FixedWidthColumn> layout(columns.begin(), columns.end());
    // Negative starts are clamped to 0, so they merge with a column at 0.
    for (FixedWidthColumn& column : layout) column.start = std::max(column.start, 0);
    std::stable_sort(layout.begin(), layout.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    // Among columns with equal starts, the one given first is kept, because the sort is stable.
    layout.erase(std::unique(layout.begin(), layout.end(),
                             [](const auto& a, const auto& b) { return a.start == b.start; }),
                 layout.end());
    if (layout.empty() || layout.front().start != 0)
        layout.insert(layout.begin(), FixedWidthColumn{0, ColumnType::General});
    return layout;
}

// Walks a line character by character, counting characters, not UTF-16 units.
class CharacterCursor {
public:
    explicit CharacterCursor(std::wstring_view line) : line_(line) {}

    // The offset (in UTF-16 units) of character `index`, or the line's end.
    size_t OffsetOf(int32_t index) {
        while (count_ < index && offset_ < line_.size()) {
            // A lone high surrogate, or one at the line's end, counts as one character by itself.
            const bool pair = IsHighSurrogate(line_[offset_]) && offset_ + 1 < line_.size() &&
                              IsLowSurrogate(line_[offset_ + 1]);
            offset_ += pair ? 2 : 1;
            ++count_;
        }
        // A position past the line's end gives the line's size, so those columns get empty fields.
        return offset_;
    }

private:
    std::wstring_view line_;
    size_t offset_ = 0;
    int32_t count_ = 0;
};

bool SplitLine(std::wstring_view line, size_t row, std::span<const FixedWidthColumn> layout,
               const FieldSink& sink) {
    CharacterCursor cursor(line);
    size_t column = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        // Offsets are taken before the Skip check, so the cursor still advances over skipped
        // columns. Asking again for the previous column's end returns at once.
        const size_t begin = cursor.OffsetOf(layout[i].start);
        const size_t end =
            i + 1 < layout.size() ? cursor.OffsetOf(layout[i + 1].start) : line.size();
        if (layout[i].type == ColumnType::Skip) continue;
        if (!sink({row, column, line.substr(begin, end - begin), layout[i].type})) return false;
        ++column;
    }
    return true;
}

}  // namespace

bool ParseFixedWidth(std::wstring_view text, std::span<const FixedWidthColumn> columns,
                     const FieldSink& sink) {
    const std::vector<FixedWidthColumn> layout = NormalisedLayout(columns);
    size_t pos = 0;
    for (size_t row = 0; pos < text.size(); ++row) {
        const size_t end = LineEnd(text, pos);
        if (!SplitLine(text.substr(pos, end - pos), row, layout, sink)) return false;
        pos = AfterLineBreak(text, end);
    }
    return true;
}

}  // namespace sheet::text
