/*
 * Checks, before a workbook file is written, that the model book fits what such a file can hold,
 * and returns the first problem found as error text that uses the caller's name for the format.
 */
#include "formats/xls/Xls.h"
#include "model/Address.h"

#include <algorithm>

namespace sheet {

namespace {

// Every sheet name must have from 1 to this many characters.
constexpr size_t kMaxSheetNameChars = 31;
// Cell formats a workbook file holds: cell records and font and number
// format tables of both formats index them in 16 bits, and this is the
// most the current application opens.
constexpr size_t kMaxCellFormats = 64000;

// Builds the error for an oversized text, naming the sheet and the cell so the user can find it.
std::wstring TooLong(const Sheet& sheet, CellRef ref) {
    return L"cell " + sheet.name + L"!" + FormatCellRef(ref) + L" holds a text longer than " +
           std::to_wstring(kMaxCellTextLength) + L" characters, the most a cell holds";
}

}  // namespace

// The checks stop at the first failure, so the error names one problem only. Content outside the
// model is checked first, and the scan over every cell of every sheet runs last.
bool CheckWritable(const Workbook& book, std::wstring_view format, std::wstring& error) {
    if (std::wstring outside = ContentOutsideModel(book); !outside.empty()) {
        error = L"the workbook holds " + outside + L", which this application cannot write in " + std::wstring(format);
        return false;
    }
    if (book.sheets.empty()) {
        error = L"a workbook needs at least one sheet";
        return false;
    }
    // A book whose sheets are all hidden is refused, however many sheets it has.
    if (std::none_of(book.sheets.begin(), book.sheets.end(), [](const auto& sheet) { return sheet->visible; })) {
        error = L"a workbook must keep at least one visible sheet";
        return false;
    }
    if (book.formats.size() > kMaxCellFormats) {
        error = L"the workbook has " + std::to_wstring(book.formats.size()) + L" cell formats, more than the " +
                std::to_wstring(kMaxCellFormats) + L" that " + std::wstring(format) + L" holds";
        return false;
    }
    for (const auto& sheet : book.sheets) {
        if (sheet->name.empty() || sheet->name.size() > kMaxSheetNameChars) {
            error = L"the sheet name \"" + sheet->name + L"\" does not have 1 to 31 characters";
            return false;
        }
        for (const auto& [ref, cell] : sheet->cells) {
            if (cell.value.text.size() > kMaxCellTextLength) {
                error = TooLong(*sheet, ref);
                return false;
            }
        }
    }
    return true;
}

}  // namespace sheet
