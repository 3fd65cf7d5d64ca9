/*
 * Converts formula references between R1C1 and A1 styles relative to a base cell. Converter scans
 * R1C1 text and copies double-quoted strings and single-quoted sheet names whole. It reads R/C
 * tokens only at name boundaries and pairs two tokens around ":" into an area when they carry the
 * same parts. It writes each reference in A1, with "$" marks chosen by ReferenceMarks, and a
 * reference that resolves off the grid becomes #REF!. The reverse direction reuses
 * ReplaceReferences and writes each A1 reference as R1C1 parts: absolute where marked "$",
 * otherwise as offsets from the base.
 */
#include "R1C1Formula.h"

#include "FormulaReferences.h"

#include "model/Address.h"

#include <cstdint>

namespace sheetserver {

namespace {

bool IsNameChar(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           c == L'.' || c == L'\\' || c > 0x7F;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// One part of a reference: R2 (absolute), R[-1] (relative) or R (this row).
struct Part {
    // Set when the R or C letter was read, even with no number after it.
    bool present = false;
    bool absolute = false;
    int64_t number = 0;  // the row or column for absolute parts, the offset otherwise
};

// Reads the number or [offset] after an R or C at `text[pos]`.
bool ReadPart(std::wstring_view text, size_t& pos, Part& part) {
    // The default is a relative part with offset 0, so a bare "R" or "C" means the base's own row
    // or column.
    part = {true, false, 0};
    // The bracket form takes an optional sign, one to eight digits and a closing "]". "[-1]" gives
    // offset -1, while "[]" and a ninth digit both fail because "]" is not found.
    if (pos < text.size() && text[pos] == L'[') {
        size_t i = pos + 1;
        bool negative = false;
        if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
        size_t digits = 0;
        int64_t value = 0;
        for (; i < text.size() && IsDigit(text[i]) && digits < 8; ++i, ++digits) value = value * 10 + (text[i] - L'0');
        if (digits == 0 || i >= text.size() || text[i] != L']') return false;
        part.number = negative ? -value : value;
        pos = i + 1;
        return true;
    }
    size_t digits = 0;
    int64_t value = 0;
    // Plain digits make the part absolute, and "R0" is refused. A ninth digit is left unread, so
    // ReadReference then refuses it as a name character.
    for (; pos < text.size() && IsDigit(text[pos]) && digits < 8; ++pos, ++digits) value = value * 10 + (text[pos] - L'0');
    if (digits > 0) {
        if (value == 0) return false;
        part.absolute = true;
        part.number = value;
    }
    return true;
}

struct Reference {
    Part row;
    Part col;
};

// A reference token at `pos` (R.., C.. or R..C..), ending where no name
// character follows. On success `pos` moves past it.
bool ReadReference(std::wstring_view text, size_t& pos, Reference& reference) {
    size_t i = pos;
    reference = {};
    // R and C are each optional but must come in that order. "RC" is the base cell, "R2" a whole
    // row and "C[1]" a whole column.
    if (i < text.size() && (text[i] == L'R' || text[i] == L'r')) {
        ++i;
        if (!ReadPart(text, i, reference.row)) return false;
    }
    if (i < text.size() && (text[i] == L'C' || text[i] == L'c')) {
        ++i;
        if (!ReadPart(text, i, reference.col)) return false;
    }
    if (!reference.row.present && !reference.col.present) return false;
    // "ROUND(", "Cost", "R2D2": a name, not a reference.
    if (i < text.size() && (IsNameChar(text[i]) || text[i] == L'(' || text[i] == L'[')) return false;
    pos = i;
    return true;
}

class Converter {
public:
    Converter(sheet::CellRef base, ReferenceMarks marks) : base_(base), marks_(marks) {}

    std::wstring Convert(std::wstring_view text) const {
        std::wstring out;
        size_t i = 0;
        while (i < text.size()) {
            wchar_t c = text[i];
            // Single quotes are copied like double quotes so sheet names such as 'R1 data' are
            // never read as references.
            if (c == L'"' || c == L'\'') {
                i = CopyQuoted(text, i, out);
                continue;
            }
            // "AR1" is not converted, because A continues a name into the R.
            const bool boundary = i == 0 || !IsNameChar(text[i - 1]);
            Reference first;
            size_t end = i;
            if (boundary && ReadReference(text, end, first)) {
                Reference second;
                // afterSecond starts just past the ":" that must follow the first token.
                size_t afterSecond = end + 1;
                // Only tokens with the same parts form an area. In "R1C1:R2", with KeepAsWritten,
                // "$A$1" is written first, then the ":" is copied, then "R2" on its own becomes
                // "$2:$2".
                const bool isArea = end < text.size() && text[end] == L':' && ReadReference(text, afterSecond, second) &&
                                    first.row.present == second.row.present &&
                                    first.col.present == second.col.present;
                if (isArea) {
                    out += Area(first, second);
                    i = afterSecond;
                } else {
                    out += Single(first);
                    i = end;
                }
                continue;
            }
            out += c;
            ++i;
        }
        return out;
    }

private:
    // Copies a quoted text or sheet name whole (doubled quotes inside it).
    static size_t CopyQuoted(std::wstring_view text, size_t i, std::wstring& out) {
        // An unclosed quote copies through to the end of the text.
        const wchar_t quote = text[i];
        out += quote;
        ++i;
        while (i < text.size()) {
            out += text[i];
            if (text[i] == quote) {
                if (i + 1 < text.size() && text[i + 1] == quote) {
                    out += quote;
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return i;
    }

    // The row or column number a part names, and whether to mark it "$".
    bool Resolve(const Part& part, int64_t base, int64_t limit, bool isRow, int64_t& number, bool& dollar) const {
        // A relative part is added to the base. From base row 3, "R[-1]" gives 2 and "R" gives 3,
        // and any result outside 1..limit fails.
        number = part.absolute ? part.number : base + part.number;
        if (number < 1 || number > limit) return false;
        switch (marks_) {
            case ReferenceMarks::KeepAsWritten: dollar = part.absolute; break;
            case ReferenceMarks::Absolute: dollar = true; break;
            case ReferenceMarks::AbsoluteRow: dollar = isRow; break;
            case ReferenceMarks::AbsoluteColumn: dollar = !isRow; break;
            case ReferenceMarks::Relative: dollar = false; break;
        }
        return true;
    }

    bool RowText(const Part& part, std::wstring& text) const {
        int64_t row;
        bool dollar = false;
        if (!Resolve(part, base_.row, sheet::kMaxRows, true, row, dollar)) return false;
        text = (dollar ? L"$" : L"") + std::to_wstring(row);
        return true;
    }

    bool ColText(const Part& part, std::wstring& text) const {
        int64_t col;
        bool dollar = false;
        if (!Resolve(part, base_.col, sheet::kMaxColumns, false, col, dollar)) return false;
        // The column has already been checked against kMaxColumns, so it fits the int32_t cast.
        text = (dollar ? L"$" : L"") + sheet::ColumnLetters(static_cast<int32_t>(col));
        return true;
    }

    // A reference alone; a whole row or column is written as a one-line area.
    std::wstring Single(const Reference& reference) const {
        // A row or column alone is written as an area of one line. "R2" becomes "$2:$2", and "C"
        // in B3 becomes "B:B".
        if (reference.row.present && reference.col.present) return Cell(reference);
        return Area(reference, reference);
    }

    std::wstring Cell(const Reference& reference) const {
        std::wstring row, col;
        // If either part falls off the grid, the whole reference becomes #REF!. Otherwise A1
        // writes the column before the row.
        if (!RowText(reference.row, row) || !ColText(reference.col, col)) return L"#REF!";
        return col + row;
    }

    std::wstring Area(const Reference& first, const Reference& second) const {
        if (first.row.present && first.col.present) {
            std::wstring a = Cell(first), b = Cell(second);
            // If either corner is #REF!, the whole area becomes #REF! rather than a half-valid
            // range.
            return a == L"#REF!" || b == L"#REF!" ? L"#REF!" : a + L":" + b;
        }
        std::wstring a, b;
        // Only rows or only columns are present here, as isArea requires both tokens to carry the
        // same parts.
        const bool ok = first.row.present ? RowText(first.row, a) && RowText(second.row, b)
                                          : ColText(first.col, a) && ColText(second.col, b);
        return ok ? a + L":" + b : L"#REF!";
    }

    sheet::CellRef base_;
    ReferenceMarks marks_;
};

}  // namespace

std::wstring R1C1ToA1(std::wstring_view formula, sheet::CellRef base, ReferenceMarks marks) {
    return Converter(base, marks).Convert(formula);
}

namespace {

// "R2" for an absolute part, "R[-1]" for a relative one, "R" for this row.
std::wstring R1C1Part(wchar_t letter, int32_t target, int32_t base, bool absolute) {
    // Target 2 from base 3, relative, gives "R[-1]". A target equal to the base gives "R", and an
    // absolute target gives "R2".
    std::wstring text(1, letter);
    if (absolute) return text + std::to_wstring(target);
    if (target != base) text += L"[" + std::to_wstring(target - base) + L"]";
    return text;
}

std::wstring R1C1Corner(sheet::CellRef cell, bool rowAbsolute, bool colAbsolute, sheet::CellRef base) {
    return R1C1Part(L'R', cell.row, base.row, rowAbsolute) + R1C1Part(L'C', cell.col, base.col, colAbsolute);
}

std::wstring R1C1Text(const FormulaReference& ref, sheet::CellRef base) {
    const auto& [first, last] = ref.range;
    switch (ref.kind) {
        case FormulaReference::Kind::Cell: return R1C1Corner(first, ref.firstRowAbsolute, ref.firstColAbsolute, base);
        case FormulaReference::Kind::Area:
            return R1C1Corner(first, ref.firstRowAbsolute, ref.firstColAbsolute, base) + L":" +
                   R1C1Corner(last, ref.lastRowAbsolute, ref.lastColAbsolute, base);
        case FormulaReference::Kind::Columns:
            // "$A:$C" becomes "C1:C3", and "A:A" seen from column A becomes "C:C".
            return R1C1Part(L'C', first.col, base.col, ref.firstColAbsolute) + L":" +
                   R1C1Part(L'C', last.col, base.col, ref.lastColAbsolute);
        case FormulaReference::Kind::Rows:
            return R1C1Part(L'R', first.row, base.row, ref.firstRowAbsolute) + L":" +
                   R1C1Part(L'R', last.row, base.row, ref.lastRowAbsolute);
    }
    // Reached only for a kind outside the four enumerators.
    return L"#REF!";
}

}  // namespace

std::wstring A1ToR1C1(std::wstring_view formula, sheet::CellRef base) {
    // The sheet name argument is unused, and the prefix is kept as written. "Sheet2!B2" seen from
    // C3 becomes "Sheet2!R[-1]C[-1]".
    return ReplaceReferences(formula, [&](std::wstring_view, const FormulaReference& ref, std::wstring_view written) {
        const std::wstring_view prefix = written.substr(0, written.rfind(L'!') + 1);
        return std::wstring(prefix) + R1C1Text(ref, base);
    });
}

}  // namespace sheetserver
