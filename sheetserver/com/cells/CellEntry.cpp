/*
 * Converts between what a person types into a cell and what the cell then holds. EnterText checks
 * the length, then clears the cell. It then tries one reading of the input after another: formula,
 * apostrophe text, the "@" format, an error literal, and finally the general parse. EntryTextOf
 * goes the other way, from a cell back to typed text. ParseErrorLiteral recognises the seven error
 * literals for EnterText and other callers.
 */
#include "CellEntry.h"

#include "formats/text/GeneralFormat.h"
#include "model/Address.h"

namespace sheetserver {

namespace {

constexpr const wchar_t* kErrorLiterals[] = {L"#NULL!", L"#DIV/0!", L"#VALUE!", L"#REF!",
                                             L"#NAME?", L"#NUM!",   L"#N/A"};

// Only ASCII a to z are folded, which is enough for these literals. For example, "#n/a" matches
// "#N/A".
bool IsUpperCaseLiteral(std::wstring_view text, std::wstring_view literal) {
    if (text.size() != literal.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i] >= L'a' && text[i] <= L'z' ? static_cast<wchar_t>(text[i] - L'a' + L'A') : text[i];
        if (c != literal[i]) return false;
    }
    return true;
}

}  // namespace

bool ParseErrorLiteral(std::wstring_view text, sheet::Value& value) {
    for (const wchar_t* literal : kErrorLiterals) {
        if (IsUpperCaseLiteral(text, literal)) {
            // The value holds the literal in its listed case, not as typed.
            value = sheet::Value::Err(literal);
            return true;
        }
    }
    return false;
}

CallFailure CellTextTooLong(std::optional<sheet::CellRef> ref) {
    return CallFailure(L"The text for " + (ref ? L"the cell " + sheet::FormatCellRef(*ref) : std::wstring(L"a cell")) +
                       L" is longer than " + std::to_wstring(sheet::kMaxCellTextLength) +
                       L" characters, the most a cell holds.");
}

void EnterText(sheet::Cell& cell, std::wstring_view input, const sheet::CellFormat& format) {
    // The length is checked before anything is cleared, so an overlong input leaves the cell as it
    // was.
    if (input.size() > sheet::kMaxCellTextLength) throw CellTextTooLong();
    cell.formula.clear();
    cell.value = {};
    if (input.empty()) return;
    // The formula is stored without its "=", and the value stays empty until recalculated. A lone
    // "=" is not a formula and goes on to the general parse.
    if (input.size() > 1 && input.front() == L'=') {
        cell.formula.assign(input.substr(1));
        return;
    }
    if (input.front() == L'\'') {
        // The apostrophe is not stored, and an apostrophe alone leaves the cell empty.
        if (input.size() > 1) cell.value = sheet::Value::Str(std::wstring(input.substr(1)));
        return;
    }
    // Only the exact "@" format keeps input as text.
    if (format.numberFormat == L"@") {
        cell.value = sheet::Value::Str(std::wstring(input));
        return;
    }
    // Error literals are tried before the general parse.
    if (ParseErrorLiteral(input, cell.value)) return;
    cell.value = sheet::text::GeneralValueOf(input);
}

std::wstring EntryTextOf(const sheet::Cell& cell) {
    // A formula is shown in place of whatever value it last computed.
    if (!cell.formula.empty()) return L"=" + cell.formula;
    switch (cell.value.kind) {
        case sheet::Value::Kind::Number: return sheet::text::FormatGeneralNumber(cell.value.number);
        case sheet::Value::Kind::Boolean: return cell.value.boolean ? L"TRUE" : L"FALSE";
        case sheet::Value::Kind::Text:
        case sheet::Value::Kind::Error: return cell.value.text;
        case sheet::Value::Kind::Empty: break;
    }
    return L"";
}

}  // namespace sheetserver
