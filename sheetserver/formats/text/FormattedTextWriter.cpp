/*
 * Lays a sheet out as fixed-width text. Column widths come from the sheet's stored widths, or the
 * standard width, and are fixed from the first grid row. Each cell is rendered in its number
 * format by DisplayCellText. Field then cuts or pads it to its column by alignment, and each line
 * loses its trailing blanks.
 */
#include "formats/text/FormattedTextWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/text/SheetGrid.h"
#include "render/CellDisplay.h"

namespace sheet::text {

namespace {

// The application's standard column width, in characters of the default font.
constexpr double kStandardColumnWidth = 8.43;
constexpr double kMaxColumnWidth = 255;

size_t FieldWidth(const Sheet& sheet, int32_t column) {
    const auto found = sheet.columnWidths.find(column);
    const double characters = found == sheet.columnWidths.end() ? kStandardColumnWidth : found->second;
    // The standard 8.43 rounds to 8, and widths are held between 1 and 255 characters.
    return static_cast<size_t>(std::clamp(std::round(characters), 1.0, kMaxColumnWidth));
}

HorizontalAlignment AlignmentOf(const Cell& cell, const CellFormat& format) {
    // An explicit left, right or centre alignment wins. Any other setting falls back to the
    // alignment by value kind.
    const auto alignment = static_cast<HorizontalAlignment>(format.horizontalAlignment);
    if (alignment == HorizontalAlignment::Left || alignment == HorizontalAlignment::Right ||
        alignment == HorizontalAlignment::Center)
        return alignment;
    switch (cell.value.kind) {
        case Value::Kind::Number: return HorizontalAlignment::Right;
        case Value::Kind::Boolean:
        case Value::Kind::Error: return HorizontalAlignment::Center;
        default: return HorizontalAlignment::Left;
    }
}

std::wstring Field(const Workbook& book, const Cell& cell, size_t width) {
    // An out-of-range format index uses format 0.
    const CellFormat& format = book.formats[cell.format < book.formats.size() ? cell.format : 0];
    std::wstring text = render::DisplayCellText(cell.value, format.numberFormat, book.date1904);
    if (text.size() > width) {
        // A number that is too long shows as width "#" signs rather than being cut.
        if (cell.value.kind == Value::Kind::Number) return std::wstring(width, L'#');
        // A character outside the basic plane is not cut in half.
        const bool splitsPair = text[width - 1] >= 0xD800 && text[width - 1] <= 0xDBFF;
        text.resize(splitsPair ? width - 1 : width);
    }
    const size_t space = width - text.size();
    switch (AlignmentOf(cell, format)) {
        case HorizontalAlignment::Right: return std::wstring(space, L' ') + text;
        // Odd padding puts the extra blank on the right: 5 spare characters give 2 before the text
        // and 3 after.
        case HorizontalAlignment::Center: return std::wstring(space / 2, L' ') + text + std::wstring(space - space / 2, L' ');
        default: return text + std::wstring(space, L' ');
    }
}

}  // namespace

std::wstring FormattedText(const Workbook& book, const Sheet& sheet) {
    std::wstring out;
    std::vector<size_t> widths;
    ForEachGridRow(sheet, [&](std::span<const Cell* const> row) {
        // Widths are computed once, from the first row's length, for column numbers starting at 1.
        if (widths.empty())
            for (size_t column = 0; column < row.size(); ++column)
                widths.push_back(FieldWidth(sheet, static_cast<int32_t>(column + 1)));
        std::wstring line;
        for (size_t column = 0; column < row.size(); ++column)
            line += row[column] ? Field(book, *row[column], widths[column]) : std::wstring(widths[column], L' ');
        // An all-blank line becomes empty, because find_last_not_of returns npos and npos + 1
        // wraps to 0.
        line.erase(line.find_last_not_of(L' ') + 1);
        out += line;
        out += L"\r\n";
    });
    return out;
}

}  // namespace sheet::text
