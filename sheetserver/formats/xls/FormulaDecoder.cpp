/*
 * Turns BIFF5, BIFF8 or BIFF12 formula tokens back into formula text by running them on a stack of
 * strings. Operands push their text; operators and function calls pop their operands and push the
 * combined text. A well-formed formula leaves exactly one string. References become A1 text, with
 * sheet prefixes and defined names taken from a FormulaContext. ReadSupBook has to see its records
 * before ReadExternSheet, because each external sheet entry takes its internal flag from the books
 * already recorded. An unknown token, truncated data or an oversized result makes decoding fail
 * instead of producing partial text.
 */
#include "formats/xls/FormulaDecoder.h"

#include "formats/xls/ByteOrder.h"
#include "formats/xls/ErrorCodes.h"
#include "formats/xls/FormulaTokens.h"
#include "formats/xls/FunctionTable.h"
#include "formats/xls/XlsStrings.h"
#include "model/Address.h"

#include <cmath>
#include <cwctype>
#include <optional>
#include <sstream>

namespace sheet::xls {

namespace {

// A SUPBOOK body of exactly four bytes whose 16-bit field at offset 2 equals this value marks the
// workbook's own sheets; ReadSupBook tests for it.
constexpr uint16_t kInternalSupBookMarker = 0x0401;
// Push refuses to grow the stack beyond this many entries, which bounds memory for token streams
// made only of operands.
constexpr size_t kMaxStack = 1024;
// Formulas are at most 8,192 characters and their tokens far shorter than
// this; longer ones are damage, and decoding them would cost time that
// grows with the square of their length.
constexpr size_t kMaxFormulaChars = 8192;
// DecodeFormula refuses token data longer than this before any decoding starts.
constexpr size_t kMaxTokenBytes = 1u << 16;

// A whole number below 1e15 in magnitude is written as an integer, so 3.0 gives "3". Other values
// use 15 significant digits in the stream's general format, so 0.1 gives "0.1" and 1e15 gives
// "1e+15".
std::wstring NumberText(double value) {
    if (std::floor(value) == value && std::fabs(value) < 1e15) {
        return std::to_wstring(static_cast<long long>(value));
    }
    std::wostringstream out;
    out.precision(15);
    out << value;
    return out.str();
}

// A cell reference with its relative/absolute markers.
std::wstring RefText(uint32_t row, uint32_t col, bool rowRelative, bool colRelative) {
    std::wstring text;
    if (!colRelative) text += L'$';
    // Rows and columns arrive counted from 0, and the text counts from 1: row 0, column 2 with
    // both parts absolute gives "$C$1".
    text += ColumnLetters(static_cast<int32_t>(col) + 1);
    if (!rowRelative) text += L'$';
    text += std::to_wstring(row + 1);
    return text;
}

// One Decoder serves one formula. Run consumes the tokens from the cursor at_ and builds text on
// stack_, and every handler advances the cursor past the bytes of its token.
class Decoder {
public:
    // BIFF8 and BIFF12 share one reference layout, with sheets found through the external sheet
    // table; only BIFF12 widens rows to four bytes.
    Decoder(std::string_view tokens, BiffVersion version, const FormulaContext& context, uint32_t row, uint32_t col)
        : t_(tokens),
          version_(version),
          biff8Layout_(version != BiffVersion::Biff5),
          rowBytes_(version == BiffVersion::Biff12 ? 4 : 2),
          context_(context),
          row_(row),
          col_(col) {}

    bool Run(std::wstring& text);

private:
    // Most handlers call this before reading their token's fixed-size body.
    bool Need(size_t bytes) const { return at_ + bytes <= t_.size(); }
    // Rejecting text over kMaxFormulaChars at every push keeps each concatenation short. Without
    // it, nested operators could build ever longer strings at quadratic cost.
    bool Push(std::wstring text) {
        if (stack_.size() >= kMaxStack || text.size() > kMaxFormulaChars) return false;
        stack_.push_back(std::move(text));
        return true;
    }
    bool Pop(std::wstring& text) {
        if (stack_.empty()) return false;
        text = std::move(stack_.back());
        stack_.pop_back();
        return true;
    }
    // A BIFF12 string: a 16-bit character count and UTF-16 characters.
    std::optional<std::wstring> ReadWideString(size_t& at) const {
        // The cursor moves only when the whole string fits: a count of 3 needs 8 bytes from `at`.
        // Otherwise nullopt makes Run fail.
        const size_t count = ReadU16(t_, at);
        if (at + 2 + 2 * count > t_.size()) return std::nullopt;
        std::wstring text;
        for (size_t i = 0; i < count; ++i) text.push_back(static_cast<wchar_t>(ReadU16(t_, at + 2 + 2 * i)));
        at += 2 + 2 * count;
        return text;
    }
    bool Binary(const wchar_t* op);
    bool Call(const std::wstring& name, size_t arguments);
    bool Reference(bool area, bool threeD);
    // A reference of a shared formula: relative parts are offsets from the cell.
    bool RelativeReference(bool area);
    // Reads a BIFF8 or BIFF12 cell or area reference (rows of rowBytes_,
    // 16-bit columns) with the cell text of each corner made by `cell`.
    template <typename CellText>
    bool WideReference(const std::wstring& prefix, bool area, CellText cell);
    // Turns an index into the external sheet table into a quoted-as-needed prefix. `ok` is false
    // for an index out of range, a span in another book, or sheets beyond the known names.
    std::wstring SheetsOf(uint16_t externIndex, bool& ok) const;
    bool Biff5SheetsOf(int16_t first, int16_t last, std::wstring& prefix) const;

    // A row field is 4 bytes in BIFF12 and 2 bytes otherwise.
    uint32_t ReadRow(size_t at) const { return rowBytes_ == 4 ? ReadU32(t_, at) : ReadU16(t_, at); }

    std::string_view t_;
    BiffVersion version_;
    bool biff8Layout_;  // BIFF8, or BIFF12 which widens it: sheets through the external sheet table
    size_t rowBytes_;  // of a row in a reference (BIFF8 and later)
    const FormulaContext& context_;
    uint32_t row_, col_;
    size_t at_ = 0;
    std::vector<std::wstring> stack_;
};

// The right operand is popped first because it was pushed last, so A1, B1 and "-" give "A1-B1". No
// parentheses are added here; kParen tokens carry the ones the formula had.
bool Decoder::Binary(const wchar_t* op) {
    std::wstring right, left;
    return Pop(right) && Pop(left) && Push(left + op + right);
}

// Takes the top `arguments` entries in push order and joins them with commas. For example, a stack
// [x, A1, 2] with Call("ROUND", 2) leaves [x, "ROUND(A1,2)"]. Zero arguments gives "NAME()".
bool Decoder::Call(const std::wstring& name, size_t arguments) {
    if (arguments > stack_.size()) return false;
    std::wstring text = name + L"(";
    for (size_t i = stack_.size() - arguments; i < stack_.size(); ++i) {
        if (i > stack_.size() - arguments) text += L",";
        text += stack_[i];
    }
    stack_.resize(stack_.size() - arguments);
    return Push(text + L")");
}

std::wstring Decoder::SheetsOf(uint16_t externIndex, bool& ok) const {
    ok = false;
    if (externIndex >= context_.externSheets.size()) return {};
    // Rejects reversed spans, negative positions and positions past the last known sheet name.
    const auto& span = context_.externSheets[externIndex];
    if (!span.internal || span.first < 0 || span.last < span.first ||
        static_cast<size_t>(span.last) >= context_.sheetNames.size())
        return {};
    ok = true;
    std::wstring names = context_.sheetNames[static_cast<size_t>(span.first)];
    // A span of several sheets becomes "First:Last" before SheetPrefix decides whether it needs
    // quotes.
    if (span.last != span.first) names += L":" + context_.sheetNames[static_cast<size_t>(span.last)];
    return SheetPrefix(names);
}

// BIFF5 gives sheet positions directly in the token, with the same range checks as SheetsOf.
bool Decoder::Biff5SheetsOf(int16_t first, int16_t last, std::wstring& prefix) const {
    if (first < 0 || last < first || static_cast<size_t>(last) >= context_.sheetNames.size()) return false;
    std::wstring names = context_.sheetNames[static_cast<size_t>(first)];
    if (last != first) names += L":" + context_.sheetNames[static_cast<size_t>(last)];
    prefix = SheetPrefix(names);
    return true;
}

bool Decoder::Reference(bool area, bool threeD) {
    std::wstring prefix;
    if (threeD) {
        if (biff8Layout_) {
            // The BIFF8 and BIFF12 3-D prefix is a 16-bit index into context_.externSheets; the
            // cursor moves past it only when the index resolves.
            if (!Need(2)) return false;
            bool ok = false;
            prefix = SheetsOf(ReadU16(t_, at_), ok);
            if (!ok) return false;
            at_ += 2;
        } else {
            // An internal reference: a negative table index, then the sheet span.
            if (!Need(14) || static_cast<int16_t>(ReadU16(t_, at_)) >= 0) return false;
            if (!Biff5SheetsOf(static_cast<int16_t>(ReadU16(t_, at_ + 10)), static_cast<int16_t>(ReadU16(t_, at_ + 12)),
                               prefix))
                return false;
            at_ += 14;
        }
    }
    // Bit 0x8000 marks a relative row and 0x4000 a relative column. BIFF8 and BIFF12 keep both
    // bits in the column field with a 14-bit column, so row field 4 and column field 0xC002 give
    // "C5". BIFF5 keeps them in the row field with a 14-bit row.
    auto cell = [&](uint32_t rowField, uint16_t colField) {
        if (biff8Layout_) return RefText(rowField, colField & 0x3FFF, colField & 0x8000, colField & 0x4000);
        return RefText(rowField & 0x3FFF, colField, rowField & 0x8000, rowField & 0x4000);
    };
    if (biff8Layout_) return WideReference(prefix, area, cell);
    if (!area) {
        if (!Need(3)) return false;
        // A BIFF5 cell is 3 bytes: a 16-bit row field, then an 8-bit column.
        const std::wstring text = prefix + cell(ReadU16(t_, at_), ReadU8(t_, at_ + 2));
        at_ += 3;
        return Push(text);
    }
    if (!Need(6)) return false;
    // A BIFF5 area is 6 bytes: first row, last row, first column, last column.
    const std::wstring text = prefix + cell(ReadU16(t_, at_), ReadU8(t_, at_ + 4)) + L":" +
                              cell(ReadU16(t_, at_ + 2), ReadU8(t_, at_ + 5));
    at_ += 6;
    return Push(text);
}

template <typename CellText>
bool Decoder::WideReference(const std::wstring& prefix, bool area, CellText cell) {
    // A cell: row, column. An area: first row, last row, first column, last column.
    const size_t r = rowBytes_;
    // A cell is 4 bytes in BIFF8 and 6 in BIFF12; an area is 8 and 12 bytes.
    const size_t size = area ? 2 * r + 4 : r + 2;
    if (!Need(size)) return false;
    const std::wstring text = area ? prefix + cell(ReadRow(at_), ReadU16(t_, at_ + 2 * r)) + L":" +
                                         cell(ReadRow(at_ + r), ReadU16(t_, at_ + 2 * r + 2))
                                   : prefix + cell(ReadRow(at_), ReadU16(t_, at_ + r));
    at_ += size;
    return Push(text);
}

bool Decoder::RelativeReference(bool area) {
    // BIFF5 shared-formula references are refused, which fails the formula.
    if (!biff8Layout_) return false;
    const bool wide = version_ == BiffVersion::Biff12;
    return WideReference(L"", area, [&](uint32_t rowField, uint16_t colField) {
        const bool rowRelative = colField & 0x8000, colRelative = colField & 0x4000;
        // Offsets wrap around the grid: 16-bit rows and 8-bit columns in
        // BIFF8; in BIFF12 a signed 32-bit row and a signed 14-bit column.
        uint32_t row = rowField, col = colField & 0x3FFF;
        if (wide) {
            // Sign-extends the 14-bit column offset: 0x3FFF gives -1 and 0x0001 gives 1.
            const int32_t colOffset = static_cast<int32_t>(col ^ 0x2000) - 0x2000;
            // The row field is read as a signed 32-bit offset, so cell row 10 with field
            // 0xFFFFFFFF gives row 9. A result that leaves the grid wraps to a large unsigned
            // value and becomes "#REF!".
            if (rowRelative) row = static_cast<uint32_t>(static_cast<int64_t>(row_) + static_cast<int32_t>(rowField));
            if (colRelative) col = static_cast<uint32_t>(static_cast<int64_t>(col_) + colOffset);
            if (row >= static_cast<uint32_t>(kMaxRows) || col >= static_cast<uint32_t>(kMaxColumns))
                return std::wstring(L"#REF!");
        } else {
            // BIFF8 offsets wrap within the grid instead of failing. From row 0, field 0xFFFF
            // gives row 65535; from column 0, column offset 0xFF gives column 255.
            if (rowRelative) row = static_cast<uint16_t>(row_ + static_cast<int16_t>(rowField));
            if (colRelative) col = static_cast<uint8_t>(col_ + static_cast<int8_t>(colField & 0xFF));
        }
        // The flags are kept only to omit the "$", and the text shows the resolved position.
        return RefText(row, col, rowRelative, colRelative);
    });
}

bool Decoder::Run(std::wstring& text) {
    // Indexed by token minus ptg::kAdd, so this order has to follow the token codes from kAdd
    // through kRange.
    static constexpr const wchar_t* kBinary[] = {L"+", L"-", L"*", L"/", L"^", L"&", L"<", L"<=", L"=",
                                                 L">=", L">", L"<>", L" ", L",", L":"};
    while (at_ < t_.size()) {
        const uint8_t token = ReadU8(t_, at_++);
        const uint8_t base = ptg::BaseOf(token);
        bool ok = true;
        std::wstring operand;
        if (token >= ptg::kAdd && token <= ptg::kRange) {
            ok = Binary(kBinary[token - ptg::kAdd]);
        } else switch (base) {
            case ptg::kUplus: ok = Pop(operand) && Push(L"+" + operand); break;
            case ptg::kUminus: ok = Pop(operand) && Push(L"-" + operand); break;
            case ptg::kPercent: ok = Pop(operand) && Push(operand + L"%"); break;
            case ptg::kParen: ok = Pop(operand) && Push(L"(" + operand + L")"); break;
            // A skipped argument pushes empty text, so it shows as nothing between commas, as in
            // "IF(A1,,2)".
            case ptg::kMissArg: ok = Push(L""); break;
            case ptg::kStr: {
                // BIFF12 strings carry a 16-bit count and UTF-16 units; BIFF8 strings use the
                // Unicode layout; BIFF5 strings are bytes in the western code page.
                auto value = version_ == BiffVersion::Biff12 ? ReadWideString(at_)
                             : biff8Layout_ ? ReadUnicodeString(t_, at_, true)
                                      : ReadByteString(t_, at_, kWesternCodePage, true);
                if (!value) return false;
                std::wstring quoted = L"\"";
                // Doubles any embedded quote, so the text a"b becomes "a""b".
                for (wchar_t c : *value) quoted += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
                ok = Push(quoted + L"\"");
                break;
            }
            // The body is 3 bytes: an option byte and 16-bit data. A choose attribute is followed
            // by data+1 16-bit offsets, which are skipped. A sum attribute wraps the single
            // operand on the stack in SUM(...). Other option bits only move the cursor.
            case ptg::kAttr: {
                if (!Need(3)) return false;
                const uint8_t options = ReadU8(t_, at_);
                const uint16_t data = ReadU16(t_, at_ + 1);
                at_ += 3;
                if (options & ptg::kAttrChoose) at_ += 2 * (size_t{data} + 1);
                if (options & ptg::kAttrSum) ok = Call(L"SUM", 1);
                break;
            }
            case ptg::kErr: ok = Need(1) && Push(ErrorTextOf(ReadU8(t_, at_++))); break;
            case ptg::kBool: ok = Need(1) && Push(ReadU8(t_, at_++) ? L"TRUE" : L"FALSE"); break;
            // The comma operator advances the cursor after the assignment whether or not the push
            // worked; on failure Run returns before the cursor matters.
            case ptg::kInt: ok = Need(2) && Push(std::to_wstring(ReadU16(t_, at_))), at_ += 2; break;
            case ptg::kNum: ok = Need(8) && Push(NumberText(ReadF64(t_, at_))), at_ += 8; break;
            // A function whose fixedArguments is negative takes a varying count, and finding one
            // under this token fails the formula.
            case ptg::kFunc: {
                if (!Need(2)) return false;
                const BiffFunction* function = FunctionByIndex(ReadU16(t_, at_));
                at_ += 2;
                ok = function && function->fixedArguments >= 0 && Call(function->name, function->fixedArguments);
                break;
            }
            case ptg::kFuncVar: {
                if (!Need(3)) return false;
                // The low 7 bits of the first byte give the argument count, and the low 15 bits of
                // the next 16 give the function index.
                const size_t arguments = ReadU8(t_, at_) & 0x7F;
                const BiffFunction* function = FunctionByIndex(ReadU16(t_, at_ + 1) & 0x7FFF);
                at_ += 3;
                ok = function && Call(function->name, arguments);
                break;
            }
            // Names are counted from 1 into context_.names. A built-in name is stored as empty
            // text, so a formula that uses it fails. The body is 4 bytes in BIFF8 and BIFF12, and
            // 14 in BIFF5.
            case ptg::kName: {
                if (!Need(biff8Layout_ ? 4 : 14)) return false;
                const size_t index = ReadU16(t_, at_);
                at_ += biff8Layout_ ? 4 : 14;
                ok = index >= 1 && index <= context_.names.size() && !context_.names[index - 1].empty() &&
                     Push(context_.names[index - 1]);
                break;
            }
            case ptg::kRef: ok = Reference(false, false); break;
            case ptg::kArea: ok = Reference(true, false); break;
            case ptg::kRef3d: ok = Reference(false, true); break;
            case ptg::kArea3d: ok = Reference(true, true); break;
            case ptg::kRefN: ok = RelativeReference(false); break;
            case ptg::kAreaN: ok = RelativeReference(true); break;
            // The same size as the reference they replace.
            case ptg::kRefErr: at_ += biff8Layout_ ? rowBytes_ + 2 : 3; ok = Push(L"#REF!"); break;
            case ptg::kAreaErr: at_ += biff8Layout_ ? 2 * rowBytes_ + 4 : 6; ok = Push(L"#REF!"); break;
            case ptg::kRefErr3d: at_ += biff8Layout_ ? rowBytes_ + 4 : 17; ok = Push(L"#REF!"); break;
            case ptg::kAreaErr3d: at_ += biff8Layout_ ? 2 * rowBytes_ + 6 : 20; ok = Push(L"#REF!"); break;
            // The value of a reference expression follows in the tokens.
            case ptg::kMemArea:
            case ptg::kMemErr:
            // Only the fixed body is skipped, and the tokens of the sub-expression that follow are
            // decoded as usual.
            case ptg::kMemNoMem: at_ += 6; break;
            case ptg::kMemFunc: at_ += 2; break;
            default: return false;  // shared, array, table and external tokens
        }
        // Catches skips, such as choose tables or error references, that ran past the end of the
        // data.
        if (!ok || at_ > t_.size()) return false;
    }
    // Operands left over mean the tokens did not form one expression. An empty result, as from a
    // lone missing argument, also fails.
    if (stack_.size() != 1) return false;
    text = std::move(stack_.front());
    return !text.empty();
}

}  // namespace

namespace {

// True for a name a formula may give without quotes: letters, digits, "_"
// and ".", not starting with a digit, and not one that reads as a cell
// reference in either style ("A1", "R1C1", "R", "C2").
bool IsPlainSheetName(std::wstring_view name) {
    if (name.empty() || std::iswdigit(name.front())) return false;
    for (wchar_t c : name)
        if (!(std::iswalnum(c) || c == L'_' || c == L'.')) return false;
    // ParseCellRef rejects names that read as A1 references, such as "A1" or "xfd9".
    CellRef ref;
    if (ParseCellRef(name, ref)) return false;
    auto digitsFrom = [&](size_t at) {
        while (at < name.size() && std::iswdigit(name[at])) ++at;
        return at;
    };
    // Rejects whatever an optional R with digits, then an optional C with digits, covers entirely.
    // So "R", "RC", "R2C3" and "C2" are not plain. "Rx", "Cat" and "Sales" stop early and are
    // plain.
    size_t at = 0;
    if (std::towupper(name[at]) == L'R') at = digitsFrom(at + 1);
    if (at < name.size() && std::towupper(name[at]) == L'C') at = digitsFrom(at + 1);
    return at != name.size();
}

}  // namespace

// "Sheet1" gives "Sheet1!", "My Sheet" gives "'My Sheet'!", "Bob's" gives "'Bob''s'!" and "A1"
// gives "'A1'!". A span with one non-plain end is quoted as a whole, as in "'Jan:Q 1'!".
std::wstring SheetPrefix(std::wstring_view name) {
    // A span of sheets ("First:Last") is plain when both its ends are.
    const size_t colon = name.find(L':');
    const bool plain = colon == std::wstring_view::npos
                           ? IsPlainSheetName(name)
                           : IsPlainSheetName(name.substr(0, colon)) && IsPlainSheetName(name.substr(colon + 1));
    if (plain) return std::wstring(name) + L"!";
    std::wstring quoted = L"'";
    for (wchar_t c : name) quoted += c == L'\'' ? std::wstring(L"''") : std::wstring(1, c);
    return quoted + L"'!";
}

bool DecodeFormula(std::string_view tokens, BiffVersion version, const FormulaContext& context, uint32_t row,
                   uint32_t col, std::wstring& text) {
    // The size cap is checked before a Decoder is built, and each call decodes with a fresh stack.
    return tokens.size() <= kMaxTokenBytes && Decoder(tokens, version, context, row, col).Run(text);
}

// Records one flag per SUPBOOK record in order, so an external sheet entry's book index finds its
// flag by position. The offset-2 field is read only after the size check.
void FormulaContext::ReadSupBook(std::string_view data) {
    supBookInternal.push_back(data.size() == 4 && ReadU16(data, 2) == kInternalSupBookMarker);
}

// Reads a 16-bit count and then 6-byte entries, each a book index, a first sheet and a last sheet.
// Reading stops at the count or at the end of the data, so a short record yields fewer entries. A
// book without a recorded flag counts as external, and repeated calls append after the earlier
// entries.
void FormulaContext::ReadExternSheet(std::string_view data, BiffVersion version) {
    if (version != BiffVersion::Biff8) return;  // BIFF5 formulas name their sheets themselves
    const size_t count = ReadU16(data, 0);
    for (size_t i = 0; i < count && 2 + 6 * i + 6 <= data.size(); ++i) {
        const size_t book = ReadU16(data, 2 + 6 * i);
        SheetSpan span;
        span.internal = book < supBookInternal.size() && supBookInternal[book];
        span.first = static_cast<int16_t>(ReadU16(data, 4 + 6 * i));
        span.last = static_cast<int16_t>(ReadU16(data, 6 + 6 * i));
        externSheets.push_back(span);
    }
}

// Adds one entry per NAME record, empty for built-in names, so the 1-based indices of name tokens
// stay aligned with the records. The length is at byte 3. BIFF8 characters start at 15, and the
// low bit of byte 14 selects 16-bit characters. BIFF5 bytes at 14 are decoded in the code page,
// with offset and length clamped to the data.
void FormulaContext::ReadName(std::string_view data, BiffVersion version, uint16_t codePage) {
    // Built-in names (print areas and the like) are left out: formulas that
    // use them are not read.
    const bool builtIn = (ReadU16(data, 0) & 0x0020) != 0;
    const size_t length = ReadU8(data, 3);
    std::wstring name;
    if (!builtIn) {
        if (version == BiffVersion::Biff8) {
            const bool wide = ReadU8(data, 14) & 0x01;
            for (size_t i = 0; i < length; ++i)
                name.push_back(static_cast<wchar_t>(wide ? ReadU16(data, 15 + 2 * i) : ReadU8(data, 15 + i)));
        } else {
            name = DecodeCodePage(data.substr(std::min<size_t>(14, data.size()), length), codePage);
        }
    }
    names.push_back(std::move(name));
}

}  // namespace sheet::xls
