/*
 * Shifts the relative references of an A1-style formula in one left-to-right scan. Quoted text,
 * bracketed parts and error literals are copied as they stand; each run of name characters is a
 * token that is kept when it is a function, sheet or name, and otherwise parsed into a RefPart,
 * moved by ShiftPart and written back by PartText, or replaced by #REF! when it leaves the grid.
 */
#include "formats/xlsx/FormulaShift.h"

#include "model/Address.h"

namespace sheet::xlsx {
namespace {

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Digits and '.' are name characters, so a number such as 1.5 forms one token, which then fails to
// parse as a reference and is kept.
bool IsNameChar(wchar_t c) { return IsLetter(c) || IsDigit(c) || c == L'_' || c == L'.' || c == L'$' || c == L'\\' || c >= 0x80; }

// One part of a reference: "$B$2", "B", "$2".
struct RefPart {
    bool hasCol = false, hasRow = false;
    bool colAbsolute = false, rowAbsolute = false;
    int32_t col = 0, row = 0;
};

// Reads an optional '$', column letters, an optional '$', then row digits, and succeeds only when
// the whole token is used: "$B$2" gives both parts absolute, "$2" an absolute row alone, "B2C"
// fails.
bool ParsePart(std::wstring_view token, RefPart& part) {
    size_t i = 0;
    if (i < token.size() && token[i] == L'$') {
        ++i;
        if (i < token.size() && IsLetter(token[i])) part.colAbsolute = true;
        else part.rowAbsolute = true;
    }
    size_t letters = i;
    while (i < token.size() && IsLetter(token[i])) ++i;
    if (i > letters) {
        if (!ParseColumnLetters(token.substr(letters, i - letters), part.col)) return false;
        part.hasCol = true;
        if (i < token.size() && token[i] == L'$') {
            part.rowAbsolute = true;
            ++i;
        }
    }
    size_t digits = i;
    while (i < token.size() && IsDigit(token[i])) ++i;
    if (i > digits) {
        // Eight or more digits are refused before std::stoi, which throws on values beyond int.
        if (i - digits > 7) return false;
        part.row = std::stoi(std::wstring(token.substr(digits, i - digits)));
        if (part.row < 1 || part.row > kMaxRows) return false;
        part.hasRow = true;
    }
    return i == token.size() && (part.hasCol || part.hasRow);
}

// The shifted part, or nullopt when it leaves the grid.
bool ShiftPart(RefPart& part, int32_t rows, int32_t cols) {
    if (part.hasCol && !part.colAbsolute) part.col += cols;
    if (part.hasRow && !part.rowAbsolute) part.row += rows;
    return (!part.hasCol || (part.col >= 1 && part.col <= kMaxColumns)) &&
           (!part.hasRow || (part.row >= 1 && part.row <= kMaxRows));
}

std::wstring PartText(const RefPart& part) {
    std::wstring text;
    if (part.hasCol) text += (part.colAbsolute ? L"$" : L"") + ColumnLetters(part.col);
    if (part.hasRow) text += (part.rowAbsolute ? L"$" : L"") + std::to_wstring(part.row);
    return text;
}

// Copies a literal delimited by `quote` (doubled inside) from f[i].
size_t CopyQuoted(std::wstring_view f, size_t i, wchar_t quote, std::wstring& out) {
    // Returns the index just past the closing quote; a doubled quote, as in 'It''s', stays inside,
    // and an unclosed literal runs to the end.
    size_t start = i++;
    while (i < f.size()) {
        if (f[i] == quote) {
            if (i + 1 < f.size() && f[i + 1] == quote) {
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        ++i;
    }
    out.append(f.substr(start, i - start));
    return i;
}

size_t CopyBracketed(std::wstring_view f, size_t i, std::wstring& out) {
    size_t start = i;
    // Nesting is counted so that Table1[[#This Row],[Sales]] is copied whole, its inner names
    // untouched; unbalanced brackets copy to the end.
    int depth = 0;
    for (; i < f.size(); ++i) {
        if (f[i] == L'[') ++depth;
        else if (f[i] == L']' && --depth == 0) {
            ++i;
            break;
        }
    }
    out.append(f.substr(start, i - start));
    return i;
}

}  // namespace

std::wstring ShiftFormula(std::wstring_view f, int32_t rows, int32_t cols) {
    std::wstring out;
    out.reserve(f.size() + 8);
    size_t i = 0;
    while (i < f.size()) {
        wchar_t c = f[i];
        if (c == L'"' || c == L'\'') {
            i = CopyQuoted(f, i, c, out);
            continue;
        }
        if (c == L'[') {
            i = CopyBracketed(f, i, out);
            continue;
        }
        if (c == L'#') {
            // An error literal such as #REF! or #N/A.
            size_t start = i++;
            while (i < f.size() && (IsLetter(f[i]) || IsDigit(f[i]) || f[i] == L'/')) ++i;
            // The closing '!' or '?' ends literals such as #REF! and #NAME?.
            if (i < f.size() && (f[i] == L'!' || f[i] == L'?')) ++i;
            out.append(f.substr(start, i - start));
            continue;
        }
        if (!IsNameChar(c)) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t start = i;
        while (i < f.size() && IsNameChar(f[i])) ++i;
        std::wstring_view token = f.substr(start, i - start);
        bool previousIsPartOfNumber = start > 0 && (IsDigit(f[start - 1]) || f[start - 1] == L'.');
        wchar_t next = i < f.size() ? f[i] : L'\0';
        RefPart part;
        // In "Sheet1!B2" the token "Sheet1" is kept because '!' follows, and only "B2" is shifted.
        if (next == L'(' || next == L'!' || previousIsPartOfNumber || !ParsePart(token, part)) {
            out.append(token);  // a function, sheet or defined name, or a number
            continue;
        }
        if (!(part.hasCol && part.hasRow)) {
            // "B" or "2" alone is a reference only as one end of "B:D" or "2:5",
            // whose other end is of the same kind.
            RefPart other;
            bool otherEnd = false;
            // The other end must be of the same kind and not a function name, so "B:D" and "2:5"
            // qualify but "B:D2" does not.
            if (next == L':') {
                size_t end = i + 1;
                while (end < f.size() && IsNameChar(f[end])) ++end;
                otherEnd = ParsePart(f.substr(i + 1, end - i - 1), other) && other.hasCol == part.hasCol &&
                           other.hasRow == part.hasRow && (end >= f.size() || f[end] != L'(');
            } else if (start > 0 && f[start - 1] == L':') {
                otherEnd = true;  // the second end, its first already checked
            }
            if (!otherEnd) {
                out.append(token);
                continue;
            }
        }
        // Each end is shifted on its own: "2:5" moved down one row becomes "3:6", and in a range
        // only an end that leaves the grid turns into #REF!.
        out += ShiftPart(part, rows, cols) ? PartText(part) : L"#REF!";
    }
    return out;
}

}  // namespace sheet::xlsx
