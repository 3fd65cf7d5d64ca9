/*
 * Writes each grid row as fields joined by the separator and ended by CR LF, quoting a field only
 * when its exported text needs quoting.
 */
#include "formats/text/DelimitedWriter.h"

#include "formats/text/SheetGrid.h"
#include "render/CellDisplay.h"

namespace sheet::text {

namespace {

void AppendField(std::wstring& out, const std::wstring& field, wchar_t separator) {
    // The array ends in zero so that find_first_of reads it as a set of four characters.
    const wchar_t special[] = {separator, L'"', L'\r', L'\n', 0};
    if (field.find_first_of(special) == std::wstring::npos) {
        out += field;
        return;
    }
    out += L'"';
    for (wchar_t c : field) {
        if (c == L'"') out += L'"';
        out += c;
    }
    out += L'"';
}

}  // namespace

std::wstring DelimitedText(const Workbook& book, const Sheet& sheet, wchar_t separator) {
    std::wstring out;
    ForEachGridRow(sheet, [&](std::span<const Cell* const> row) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (column > 0) out += separator;
            // An absent cell writes nothing, which leaves an empty field between separators.
            if (row[column] != nullptr)
                AppendField(out, render::ExportedCellText(book, *row[column]), separator);
        }
        out += L"\r\n";
    });
    return out;
}

}  // namespace sheet::text
