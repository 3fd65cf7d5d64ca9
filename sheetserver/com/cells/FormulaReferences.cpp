/*
 * Finds A1-style references in formula text and rewrites them through callbacks. A reference is a
 * cell, an area, a column span or a row span, with an optional sheet prefix. Scanner reads "$"
 * marks, column letters and row digits, and restores its position whenever a read fails.
 * ReadReference tries a cell or area first, then a column span, then a row span. ReadReferenceAt
 * adds the sheet prefix and a check on the character before the start. ReplaceReferences walks the
 * text, copies double-quoted strings unchanged and passes each reference found to the replacer.
 * EditReferences turns the editor's verdict into the text as written, the rewritten reference or
 * #REF!.
 */
#include "FormulaReferences.h"

#include "model/Address.h"

#include <cstdint>

namespace sheetserver {

namespace {

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Characters above 0x7F count as name characters, so letters of other scripts continue a name
// instead of ending it.
bool IsNameChar(wchar_t c) { return IsLetter(c) || IsDigit(c) || c == L'_' || c == L'.' || c == L'\\' || c > 0x7F; }

// A reference cannot start right after these: they continue a name, close a
// workbook name ("[Book2]Sheet1!A1") or end a sheet name that was not read
// as one.
bool BlocksReference(wchar_t c) { return IsNameChar(c) || c == L']' || c == L'!' || c == L'$'; }

// A reference cannot be followed by these without being a name or a function.
bool ContinuesName(wchar_t c) { return IsNameChar(c) || c == L'(' || c == L'[' || c == L'!'; }

// Each read method either moves pos past what it read or puts pos back where it started, so a
// caller can try another form from the same place.
struct Scanner {
    std::wstring_view text;
    size_t pos;

    bool More() const { return pos < text.size(); }
    wchar_t Peek() const { return More() ? text[pos] : L'\0'; }

    bool Dollar() {
        if (Peek() != L'$') return false;
        ++pos;
        return true;
    }

    // At most four letters are taken. If a run is longer, its fifth letter sits where Row expects
    // a digit, so Cell fails. ParseColumnLetters decides whether the letters name a column on the
    // grid.
    bool Column(int32_t& col, bool& absolute) {
        const size_t start = pos;
        absolute = Dollar();
        const size_t letters = pos;
        while (More() && IsLetter(Peek()) && pos - letters < 4) ++pos;
        if (pos == letters || !sheet::ParseColumnLetters(text.substr(letters, pos - letters), col)) {
            pos = start;
            return false;
        }
        return true;
    }

    // At most eight digits are read. A ninth digit is left in place, and finish then refuses it as
    // a name character. Row 0 and rows above kMaxRows put pos back.
    bool Row(int32_t& row, bool& absolute) {
        const size_t start = pos;
        absolute = Dollar();
        int64_t value = 0;
        const size_t digits = pos;
        while (More() && IsDigit(Peek()) && pos - digits < 8) value = value * 10 + (text[pos++] - L'0');
        if (pos == digits || value < 1 || value > sheet::kMaxRows) {
            pos = start;
            return false;
        }
        row = static_cast<int32_t>(value);
        return true;
    }

    // Both parts are required, in column-then-row order. "$B3" gives column 2 absolute and row 3
    // relative.
    bool Cell(sheet::CellRef& cell, bool& rowAbsolute, bool& colAbsolute) {
        const size_t start = pos;
        if (Column(cell.col, colAbsolute) && Row(cell.row, rowAbsolute)) return true;
        pos = start;
        return false;
    }

    bool Colon() {
        if (Peek() != L':') return false;
        ++pos;
        return true;
    }
};

// Reads a reference at `pos`; on success moves `pos` past it.
bool ReadReference(std::wstring_view text, size_t& pos, FormulaReference& ref) {
    Scanner scan{text, pos};
    ref = {};
    // A reference followed by a name character, "(", "[" or "!" is refused. In "LOG10(", Column
    // reads LOG and Row reads 10, but the "(" makes finish fail.
    auto finish = [&]() {
        if (scan.More() && ContinuesName(scan.Peek())) return false;
        pos = scan.pos;
        return true;
    };

    if (scan.Cell(ref.range.first, ref.firstRowAbsolute, ref.firstColAbsolute)) {
        ref.range.last = ref.range.first;
        const size_t afterFirst = scan.pos;
        // If the second corner is missing, or finish refuses the area, the cell alone is taken at
        // afterFirst. "A1:B" thus yields A1, and finish accepts it because ":" continues no name.
        if (scan.Colon() && scan.Cell(ref.range.last, ref.lastRowAbsolute, ref.lastColAbsolute)) {
            ref.kind = FormulaReference::Kind::Area;
            if (finish()) return true;
        }
        scan.pos = afterFirst;
        ref.kind = FormulaReference::Kind::Cell;
        // The failed area attempt may have written to the last corner and its marks, so they are
        // reset to copy the first corner.
        ref.range.last = ref.range.first;
        ref.lastRowAbsolute = ref.firstRowAbsolute;
        ref.lastColAbsolute = ref.firstColAbsolute;
        return finish();
    }
    // "A:C" fails as a cell because Row finds ":" instead of a digit. It is read again from the
    // start as a column span.
    scan.pos = pos;
    if (scan.Column(ref.range.first.col, ref.firstColAbsolute) && scan.Colon() &&
        scan.Column(ref.range.last.col, ref.lastColAbsolute)) {
        ref.kind = FormulaReference::Kind::Columns;
        ref.range.first.row = 1;
        ref.range.last.row = sheet::kMaxRows;
        return finish();
    }
    scan.pos = pos;
    // "1:3" fails as a column because a digit is no letter, and is read here as a row span across
    // every column.
    if (scan.Row(ref.range.first.row, ref.firstRowAbsolute) && scan.Colon() &&
        scan.Row(ref.range.last.row, ref.lastRowAbsolute)) {
        ref.kind = FormulaReference::Kind::Rows;
        ref.range.first.col = 1;
        ref.range.last.col = sheet::kMaxColumns;
        return finish();
    }
    return false;
}

// Reads "Name!" or "'Sheet name'!" at `pos`; on success moves `pos` past the
// "!" and gives the name as it reads unquoted.
bool ReadSheetPrefix(std::wstring_view text, size_t& pos, std::wstring& name) {
    size_t i = pos;
    name.clear();
    // Inside quotes, a doubled quote stands for one quote. "'It''s'!A1" gives the name It's and
    // leaves pos at A1.
    if (i < text.size() && text[i] == L'\'') {
        for (++i; i < text.size(); ++i) {
            if (text[i] != L'\'') {
                name += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == L'\'') {
                name += L'\'';
                ++i;
                continue;
            }
            break;
        }
        // An unclosed quote, a closing quote with no "!" after it, or an empty quoted name fails,
        // and pos is left unchanged.
        if (i + 1 >= text.size() || text[i] != L'\'' || text[i + 1] != L'!') return false;
        pos = i + 2;
        return !name.empty();
    }
    while (i < text.size() && IsNameChar(text[i])) ++i;
    if (i == pos || i >= text.size() || text[i] != L'!') return false;
    name.assign(text.substr(pos, i - pos));
    pos = i + 1;
    return true;
}

// Column 2, row 3, with only the column absolute, gives "$B3".
std::wstring CellText(sheet::CellRef cell, bool rowAbsolute, bool colAbsolute) {
    return (colAbsolute ? L"$" : L"") + sheet::ColumnLetters(cell.col) + (rowAbsolute ? L"$" : L"") +
           std::to_wstring(cell.row);
}

std::wstring ReferenceText(const FormulaReference& ref) {
    switch (ref.kind) {
        case FormulaReference::Kind::Cell: return CellText(ref.range.first, ref.firstRowAbsolute, ref.firstColAbsolute);
        case FormulaReference::Kind::Area:
            return CellText(ref.range.first, ref.firstRowAbsolute, ref.firstColAbsolute) + L":" +
                   CellText(ref.range.last, ref.lastRowAbsolute, ref.lastColAbsolute);
        case FormulaReference::Kind::Columns:
            return (ref.firstColAbsolute ? L"$" : L"") + sheet::ColumnLetters(ref.range.first.col) + L":" +
                   (ref.lastColAbsolute ? L"$" : L"") + sheet::ColumnLetters(ref.range.last.col);
        case FormulaReference::Kind::Rows:
            return (ref.firstRowAbsolute ? L"$" : L"") + std::to_wstring(ref.range.first.row) + L":" +
                   (ref.lastRowAbsolute ? L"$" : L"") + std::to_wstring(ref.range.last.row);
    }
    // Reached only for a kind outside the four enumerators.
    return L"#REF!";
}

// Copies from the opening quote through the closing one, keeping doubled quotes inside. An
// unclosed string is copied to the end. Returns the index after the copied text.
size_t CopyQuotedText(std::wstring_view text, size_t i, std::wstring& out) {
    out += text[i++];
    while (i < text.size()) {
        out += text[i];
        if (text[i++] == L'"') {
            if (i < text.size() && text[i] == L'"') {
                out += text[i++];
                continue;
            }
            break;
        }
    }
    return i;
}

}  // namespace

bool ReadReferenceAt(std::wstring_view formula, size_t& pos, std::wstring& sheetName, FormulaReference& ref) {
    // The character before the start must not continue a name. In "XA1" nothing is read at the A,
    // so references are found only at the start of a token.
    if (pos >= formula.size() || (pos > 0 && BlocksReference(formula[pos - 1]))) return false;
    size_t refStart = pos;
    // A failed prefix read may leave part of a name in sheetName, so it is cleared. The reference
    // is then read without a prefix.
    if (!ReadSheetPrefix(formula, refStart, sheetName)) {
        sheetName.clear();
        refStart = pos;
    }
    size_t end = refStart;
    // When a prefix such as "Sheet1!" is not followed by a reference, nothing is read and pos
    // stays where it was.
    if (!ReadReference(formula, end, ref)) return false;
    pos = end;
    return true;
}

std::wstring ReplaceReferences(std::wstring_view formula, const ReferenceReplacer& replace) {
    std::wstring out;
    out.reserve(formula.size());
    size_t i = 0;
    while (i < formula.size()) {
        // Quoted text is copied whole, so an "A1" inside a string literal is never rewritten.
        if (formula[i] == L'"') {
            i = CopyQuotedText(formula, i, out);
            continue;
        }
        size_t end = i;
        std::wstring sheetName;
        FormulaReference ref;
        if (ReadReferenceAt(formula, end, sheetName, ref)) {
            out += replace(sheetName, ref, formula.substr(i, end - i));
            i = end;
            continue;
        }
        // No reference starts here, so one character is copied. Because of the check in
        // ReadReferenceAt, later positions inside the same name still match nothing.
        out += formula[i++];
    }
    return out;
}

std::wstring EditReferences(std::wstring_view formula, const ReferenceEditor& edit) {
    return ReplaceReferences(formula, [&](std::wstring_view sheetName, const FormulaReference& found,
                                          std::wstring_view written) -> std::wstring {
        FormulaReference ref = found;
        // The sheet name stays as written, quotes included.
        const std::wstring_view prefix = written.substr(0, written.rfind(L'!') + 1);
        switch (edit(sheetName, ref)) {
            case ReferenceEdit::Keep: return std::wstring(written);
            case ReferenceEdit::Changed: return std::wstring(prefix) + ReferenceText(ref);
            case ReferenceEdit::Invalid: return std::wstring(prefix) + L"#REF!";
        }
        return std::wstring(written);
    });
}

}  // namespace sheetserver
