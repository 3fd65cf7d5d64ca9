/*
 * Parses and formats A1-style addresses. TakeColumn and TakeRow each consume one part from the
 * front of a string view. ParseCell chains them and requires that nothing be left over.
 * ParseRangeText tries two cells around one colon, then two column parts, then two row parts.
 * Templates over the character type let wide automation text and narrow file bytes share one
 * parser.
 */
#include "model/Address.h"

namespace sheet {
namespace {

template <typename Char>
bool IsAsciiLetter(Char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

template <typename Char>
bool IsDigit(Char c) { return c >= '0' && c <= '9'; }

// Reads [$]letters from the front of `text`; false when there are none or
// they name a column beyond the grid.
template <typename Char>
bool TakeColumn(std::basic_string_view<Char>& text, int32_t& col) {
    // A leading "$" is skipped but counted in i, so remove_prefix below drops it together with the
    // letters.
    size_t i = (!text.empty() && text[0] == '$') ? 1 : 0;
    size_t start = i;
    int32_t value = 0;
    while (i < text.size() && IsAsciiLetter(text[i])) {
        // Reached only when a fourth letter follows three, so "XFDA" fails here while any three
        // letters go on to the bound check.
        if (i - start == 3) return false;  // "XFD" is the longest
        Char c = text[i] >= 'a' ? Char(text[i] - 'a' + 'A') : text[i];
        // Letters count in bijective base 26: "XFD" is 24*676 + 6*26 + 4 = 16384, the last column,
        // and "XFE" fails the bound below.
        value = value * 26 + (c - 'A' + 1);
        ++i;
    }
    // i == start covers both an empty text and a lone "$".
    if (i == start || value > kMaxColumns) return false;
    col = value;
    text.remove_prefix(i);
    return true;
}

// Reads [$]digits from the front of `text`; false when there are none or
// they name a row outside the grid.
template <typename Char>
bool TakeRow(std::basic_string_view<Char>& text, int32_t& row) {
    size_t i = (!text.empty() && text[0] == '$') ? 1 : 0;
    size_t start = i;
    // Wider than the result and checked after each digit, so a long run of digits stops before it
    // can overflow; leading zeros are accepted ("A007" is row 7).
    int64_t value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > kMaxRows) return false;
        ++i;
    }
    // Rejects a reference with no digits, and row 0 as in "A0".
    if (i == start || value < 1) return false;
    row = int32_t(value);
    text.remove_prefix(i);
    return true;
}

template <typename Char>
bool ParseCell(std::basic_string_view<Char> text, CellRef& ref) {
    CellRef parsed;
    // The final empty test rejects trailing text such as "A1B".
    if (!TakeColumn(text, parsed.col) || !TakeRow(text, parsed.row) || !text.empty()) return false;
    ref = parsed;
    return true;
}

template <typename Char>
bool ParseRangeText(std::basic_string_view<Char> text, RangeRef& range) {
    size_t colon = text.find(Char(':'));
    if (colon == text.npos) {
        CellRef cell;
        if (!ParseCell(text, cell)) return false;
        range = {cell, cell};
        return true;
    }
    std::basic_string_view<Char> left = text.substr(0, colon), right = text.substr(colon + 1);
    RangeRef parsed;
    if (ParseCell(left, parsed.first) && ParseCell(right, parsed.last)) {
        // corners given in any order
    } else {
        int32_t a = 0, b = 0;
        auto l = left, r = right;
        // Whole columns: "B:D" becomes rows 1 to kMaxRows of columns 2 to 4 (CellRef lists the row
        // first).
        if (TakeColumn(l, a) && l.empty() && TakeColumn(r, b) && r.empty()) {
            parsed = {{1, a}, {kMaxRows, b}};
        } else if (l = left, r = right; TakeRow(l, a) && l.empty() && TakeRow(r, b) && r.empty()) {
            // Whole rows: "1:3" becomes columns 1 to kMaxColumns of rows 1 to 3.
            parsed = {{a, 1}, {b, kMaxColumns}};
        } else {
            return false;
        }
    }
    // Each axis is ordered on its own, so "D2:B5" and "B5:D2" both become B2:D5.
    if (parsed.first.row > parsed.last.row) std::swap(parsed.first.row, parsed.last.row);
    if (parsed.first.col > parsed.last.col) std::swap(parsed.first.col, parsed.last.col);
    range = parsed;
    return true;
}

}  // namespace

bool ParseColumnLetters(std::wstring_view letters, int32_t& col) {
    // TakeColumn would accept a leading "$", but bare column letters must not have one.
    if (!letters.empty() && letters[0] == L'$') return false;
    int32_t parsed = 0;
    if (!TakeColumn(letters, parsed) || !letters.empty()) return false;
    col = parsed;
    return true;
}

std::wstring ColumnLetters(int32_t col) {
    std::wstring letters;
    // Bijective base 26, last letter first. For 28, (27 % 26) = 1 gives "B"; col then becomes 1,
    // which gives "A", so the result is "AB". A column of zero or less gives an empty string.
    for (; col > 0; col = (col - 1) / 26) letters.insert(letters.begin(), wchar_t(L'A' + (col - 1) % 26));
    return letters;
}

bool ParseCellRef(std::wstring_view text, CellRef& ref) { return ParseCell(text, ref); }
bool ParseCellRef(std::string_view text, CellRef& ref) { return ParseCell(text, ref); }
bool ParseRange(std::wstring_view text, RangeRef& range) { return ParseRangeText(text, range); }
bool ParseRange(std::string_view text, RangeRef& range) { return ParseRangeText(text, range); }

std::wstring FormatCellRef(CellRef ref) { return ColumnLetters(ref.col) + std::to_wstring(ref.row); }

std::wstring FormatRange(const RangeRef& range) {
    // Whole-column and whole-row ranges come out in full, e.g. "A1:A1048576".
    if (range.first == range.last) return FormatCellRef(range.first);
    return FormatCellRef(range.first) + L":" + FormatCellRef(range.last);
}

}  // namespace sheet
