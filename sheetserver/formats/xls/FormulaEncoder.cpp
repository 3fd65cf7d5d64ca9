/*
 * Parses formula text, without a leading "=", by recursive descent into BIFF5, BIFF8 or BIFF12
 * tokens, emitted in postfix order as each operand or operator completes. Precedence runs from
 * comparisons through concatenation, addition, multiplication and power, then unary signs, percent
 * and primary operands. Primary operands are parentheses, strings, errors, numbers, function
 * calls, booleans and cell or area references. Sheet-qualified references become external sheet
 * indices through the FormulaSheets passed in, which records each new span it is asked for.
 * Anything not understood fails the whole formula, and the output string is assigned only on
 * success.
 */
#include "formats/xls/FormulaEncoder.h"

#include "formats/xls/ByteOrder.h"
#include "formats/xls/ErrorCodes.h"
#include "formats/xls/FormulaTokens.h"
#include "formats/xls/FunctionTable.h"
#include "formats/xls/XlsStrings.h"
#include "model/Address.h"

#include <cmath>
#include <cwctype>
#include <iterator>

namespace sheet::xls {

namespace {

// Deeper counts nesting through Unary, which every parenthesis and argument passes through, so
// this bounds recursion on input such as a long run of "(".
constexpr size_t kMaxDepth = 64;
// Function refuses a call with more arguments than this.
constexpr size_t kMaxArguments = 30;
// The limit applies to characters after doubled quotes are reduced.
constexpr size_t kMaxStringToken = 255;
// The top two bits of BIFF5's 16-bit row field hold the relative flags, leaving 14 bits, or 16384
// rows.
constexpr uint64_t kMaxBiff5FormulaRows = 16384;
constexpr const wchar_t* kErrorTexts[] = {L"#NULL!", L"#DIV/0!", L"#VALUE!", L"#REF!", L"#NAME?", L"#NUM!", L"#N/A"};

// Compares case-insensitively, one character at a time through towupper.
bool SameText(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

struct CellPart {
    uint32_t row = 0, col = 0;  // from 0
    bool rowRelative = true, colRelative = true;
};

// Parses s_ from the cursor at_ and appends token bytes to out_. The depth_ count must return to
// its earlier value after each Unary.
class Encoder {
public:
    Encoder(std::wstring_view text, BiffVersion version, FormulaSheets& sheets)
        : s_(text), version_(version), sheets_(sheets) {}

    bool Run(std::string& tokens) {
        // After one full expression only spaces may remain, so "1 2" fails, and a leading "="
        // fails in Primary.
        if (!Comparison() || (SkipSpaces(), at_ != s_.size())) return false;
        tokens = std::move(out_);
        return true;
    }

private:
    void SkipSpaces() {
        while (at_ < s_.size() && s_[at_] == L' ') ++at_;
    }
    // Skips spaces first, so operators may be surrounded by spaces; those spaces are consumed even
    // when nothing matches.
    bool Peek(std::wstring_view op) {
        SkipSpaces();
        return s_.substr(at_, op.size()) == op;
    }
    bool Take(std::wstring_view op) {
        if (!Peek(op)) return false;
        at_ += op.size();
        return true;
    }
    bool Deeper() { return ++depth_ <= kMaxDepth; }

    bool Comparison() { return Binary(0); }
    bool Binary(size_t level);
    bool Unary();
    bool Postfix();
    bool Primary();
    bool Function(std::wstring_view name);
    // The text between the quote at the cursor and its closing quote, a
    // doubled quote standing for one; the cursor moves past it.
    bool Quoted(std::wstring& text);
    bool Reference();
    bool ParseCell(CellPart& cell);
    void PutCell(const CellPart& cell, bool rowOnly, bool colOnly);

    std::wstring_view s_;
    BiffVersion version_;
    FormulaSheets& sheets_;
    size_t at_ = 0;
    size_t depth_ = 0;
    std::string out_;
};

// The binary operators, from the loosest binding to the tightest; each
// level's operands are expressions of the next level.
struct BinaryOperator {
    const wchar_t* text;
    uint8_t token;
};
// Two-character comparisons come before one-character ones so that "<=" is not taken as "<"
// followed by "=".
constexpr BinaryOperator kComparisons[] = {{L"<>", ptg::kNe}, {L"<=", ptg::kLe}, {L">=", ptg::kGe},
                                           {L"<", ptg::kLt},  {L">", ptg::kGt},  {L"=", ptg::kEq}};
constexpr BinaryOperator kConcatenation[] = {{L"&", ptg::kConcat}};
constexpr BinaryOperator kAdditive[] = {{L"+", ptg::kAdd}, {L"-", ptg::kSub}};
constexpr BinaryOperator kMultiplicative[] = {{L"*", ptg::kMul}, {L"/", ptg::kDiv}};
constexpr BinaryOperator kPower[] = {{L"^", ptg::kPower}};
struct Level {
    const BinaryOperator* operators;
    size_t count;
};
constexpr Level kLevels[] = {{kComparisons, std::size(kComparisons)},
                             {kConcatenation, std::size(kConcatenation)},
                             {kAdditive, std::size(kAdditive)},
                             {kMultiplicative, std::size(kMultiplicative)},
                             {kPower, std::size(kPower)}};

// Left-associative at every level: "1-2-3" emits 1 2 Sub 3 Sub, and "2^3^2" squares 2^3. Range,
// union and intersection operators are not parsed here; areas are read only inside Reference.
bool Encoder::Binary(size_t level) {
    if (level == std::size(kLevels)) return Unary();
    if (!Binary(level + 1)) return false;
    for (;;) {
        const BinaryOperator* found = nullptr;
        for (size_t i = 0; i < kLevels[level].count && !found; ++i)
            if (Take(kLevels[level].operators[i].text)) found = &kLevels[level].operators[i];
        if (!found) return true;
        if (!Binary(level + 1)) return false;
        // The operator byte follows both operand encodings, as the stack decoder expects.
        AppendU8(out_, found->token);
    }
}

bool Encoder::Unary() {
    if (!Deeper()) return false;
    bool ok;
    // Signs bind tighter than "^" because power operands are Unary, so "-2^2" emits 2 Uminus 2
    // Power. "--1" stacks two Uminus tokens.
    if (Take(L"-")) ok = Unary() && (AppendU8(out_, ptg::kUminus), true);
    else if (Take(L"+")) ok = Unary() && (AppendU8(out_, ptg::kUplus), true);
    else ok = Postfix();
    --depth_;
    return ok;
}

bool Encoder::Postfix() {
    if (!Primary()) return false;
    while (Take(L"%")) AppendU8(out_, ptg::kPercent);
    return true;
}

bool Encoder::Primary() {
    SkipSpaces();
    if (at_ >= s_.size()) return false;
    const wchar_t c = s_[at_];
    if (c == L'(') {
        ++at_;
        if (!Comparison() || !Take(L")")) return false;
        // Emitting kParen lets decoding restore the parentheses exactly.
        AppendU8(out_, ptg::kParen);
        return true;
    }
    if (c == L'"') {
        std::wstring text;
        if (!Quoted(text) || text.size() > kMaxStringToken) return false;
        AppendU8(out_, ptg::kStr);
        switch (version_) {
            case BiffVersion::Biff12:
                // Writes the count and then the UTF-16 units, the layout the decoder's
                // ReadWideString reads.
                AppendU16(out_, static_cast<uint32_t>(text.size()));
                for (wchar_t c : text) AppendU16(out_, c);
                return true;
            case BiffVersion::Biff8: AppendUnicodeString(out_, text, true); return true;
            // The byte-string append can fail, and its failure fails the whole formula.
            case BiffVersion::Biff5: return AppendByteString(out_, text, kWesternCodePage, true);
        }
        return false;
    }
    if (c == L'#') {
        // Error texts match case-insensitively, so "#div/0!" is accepted and written with the code
        // for #DIV/0!.
        for (const wchar_t* error : kErrorTexts) {
            if (SameText(s_.substr(at_, std::wcslen(error)), error)) {
                at_ += std::wcslen(error);
                AppendU8(out_, ptg::kErr);
                AppendU8(out_, ErrorCodeOf(error));
                return true;
            }
        }
        return false;
    }
    // An exponent is taken only when digits follow it, so in "1E" the "E" is left over and fails
    // later. wcstod must consume the whole run, so "1.2.3" fails.
    if (std::iswdigit(c) || c == L'.') {
        size_t end = at_;
        while (end < s_.size() && (std::iswdigit(s_[end]) || s_[end] == L'.')) ++end;
        if (end < s_.size() && (s_[end] == L'E' || s_[end] == L'e')) {
            size_t exponent = end + 1;
            if (exponent < s_.size() && (s_[exponent] == L'+' || s_[exponent] == L'-')) ++exponent;
            if (exponent < s_.size() && std::iswdigit(s_[exponent])) {
                end = exponent;
                while (end < s_.size() && std::iswdigit(s_[end])) ++end;
            }
        }
        // A number followed by ":" is a row range such as 1:3.
        if (end < s_.size() && s_[end] == L':') return false;
        const std::wstring number(s_.substr(at_, end - at_));
        wchar_t* stop = nullptr;
        const double value = std::wcstod(number.c_str(), &stop);
        if (!stop || *stop != 0) return false;
        at_ = end;
        // Whole numbers from 0 to 65535 use the 2-byte integer token: "3" is kInt, while "70000"
        // and "2.5" are kNum. A minus sign always arrives as Uminus.
        if (value >= 0 && value <= 65535 && std::floor(value) == value) {
            AppendU8(out_, ptg::kInt);
            AppendU16(out_, static_cast<uint32_t>(value));
        } else {
            AppendU8(out_, ptg::kNum);
            AppendF64(out_, value);
        }
        return true;
    }
    // A function name: letters, digits, "." and "_" up to "(".
    size_t end = at_;
    while (end < s_.size() && (std::iswalnum(s_[end]) || s_[end] == L'.' || s_[end] == L'_')) ++end;
    // The "(" must follow the name with no space: "SUM (1)" falls through to Reference and fails.
    if (end > at_ && end < s_.size() && s_[end] == L'(') {
        const std::wstring_view name = s_.substr(at_, end - at_);
        at_ = end + 1;
        return Function(name);
    }
    const std::wstring_view word = s_.substr(at_, end - at_);
    // TRUE and FALSE are read as booleans in any letter case, but only when no "(" follows them.
    if (SameText(word, L"TRUE") || SameText(word, L"FALSE")) {
        at_ = end;
        AppendU8(out_, ptg::kBool);
        AppendU8(out_, SameText(word, L"TRUE") ? 1 : 0);
        return true;
    }
    // Any other operand must be a cell or area reference.
    return Reference();
}

// The quote character is taken from the cursor, so this serves both string literals and quoted
// sheet names. Text with no closing quote fails. Inside, a doubled quote stands for one, so "a""b"
// gives a"b.
bool Encoder::Quoted(std::wstring& text) {
    const wchar_t quote = s_[at_];
    for (++at_; at_ < s_.size(); ++at_) {
        if (s_[at_] != quote) {
            text += s_[at_];
        } else if (at_ + 1 < s_.size() && s_[at_ + 1] == quote) {
            text += quote;
            ++at_;
        } else {
            ++at_;
            return true;
        }
    }
    return false;
}

// An unknown name fails. "F()" has zero arguments. An empty slot emits kMissArg, so "IF(A1,,2)"
// passes three arguments.
bool Encoder::Function(std::wstring_view name) {
    const BiffFunction* function = FunctionByName(name);
    if (!function) return false;
    size_t arguments = 0;
    if (!Take(L")")) {
        do {
            if (Peek(L",") || Peek(L")")) AppendU8(out_, ptg::kMissArg);
            else if (!Comparison()) return false;
            if (++arguments > kMaxArguments) return false;
        } while (Take(L","));
        if (!Take(L")")) return false;
    }
    // A function with a fixed count needs exactly that many arguments. A variable one records its
    // count in one byte before the index. Both tokens carry the value class bit.
    if (function->fixedArguments >= 0) {
        if (static_cast<size_t>(function->fixedArguments) != arguments) return false;
        AppendU8(out_, ptg::kFunc | ptg::kValueClass);
        AppendU16(out_, function->index);
    } else {
        AppendU8(out_, ptg::kFuncVar | ptg::kValueClass);
        AppendU8(out_, static_cast<uint32_t>(arguments));
        AppendU16(out_, function->index);
    }
    return true;
}

// Works on a local cursor and moves at_ only on success, so a failed try consumes nothing. It
// reads up to 3 letters and up to 8 digits: "$B$3" gives row 2, column 1, both absolute.
bool Encoder::ParseCell(CellPart& cell) {
    size_t at = at_;
    cell.colRelative = !(at < s_.size() && s_[at] == L'$');
    if (!cell.colRelative) ++at;
    const size_t lettersAt = at;
    while (at < s_.size() && std::iswalpha(s_[at]) && at - lettersAt < 3) ++at;
    int32_t col = 0;
    if (!ParseColumnLetters(s_.substr(lettersAt, at - lettersAt), col)) return false;
    cell.rowRelative = !(at < s_.size() && s_[at] == L'$');
    if (!cell.rowRelative) ++at;
    const size_t digitsAt = at;
    uint64_t row = 0;
    while (at < s_.size() && std::iswdigit(s_[at]) && at - digitsAt < 8) row = row * 10 + (s_[at++] - L'0');
    // A row is required and must not be 0, so "A" and "A0" fail.
    if (at == digitsAt || row == 0) return false;
    // The reference must end here, so "A1B", "A1(" and a ninth digit all fail.
    if (at < s_.size() && (std::iswalnum(s_[at]) || s_[at] == L'(' || s_[at] == L'_')) return false;
    // BIFF5 keeps the relative flags in the row's top two bits.
    const uint64_t lastRow = version_ == BiffVersion::Biff12 ? kMaxRows
                             : version_ == BiffVersion::Biff8 ? kMaxBiffRows
                                                              : kMaxBiff5FormulaRows;
    const int32_t lastCol = version_ == BiffVersion::Biff12 ? kMaxColumns : kMaxBiffColumns;
    // Both limits are compared counted from 1, before the conversion to 0-based values below.
    if (row > lastRow || col > lastCol) return false;
    cell.row = static_cast<uint32_t>(row - 1);
    cell.col = static_cast<uint32_t>(col - 1);
    at_ = at;
    return true;
}

// The unquoted scan accepts ":" and "$" so that "Jan:Mar!A1" forms a span. When no "!" follows,
// the cursor stays put and the text, for example "A1:B2", is read as a plain cell or area.
bool Encoder::Reference() {
    // An optional sheet prefix: Name! or 'Any name'! (a span First:Last too).
    std::wstring first, last;
    int externIndex = -1;
    SkipSpaces();
    const size_t start = at_;
    if (at_ < s_.size() && s_[at_] == L'\'') {
        std::wstring name;
        if (!Quoted(name) || !Take(L"!")) return false;
        const size_t colon = name.find(L':');
        first = name.substr(0, colon);
        last = colon == std::wstring::npos ? first : name.substr(colon + 1);
    } else {
        size_t end = at_;
        while (end < s_.size() && (std::iswalnum(s_[end]) || s_[end] == L'_' || s_[end] == L'.' || s_[end] == L':' ||
                                   s_[end] == L'$'))
            ++end;
        if (end < s_.size() && s_[end] == L'!') {
            const std::wstring_view name = s_.substr(at_, end - at_);
            const size_t colon = name.find(L':');
            first = std::wstring(name.substr(0, colon));
            last = colon == std::wstring_view::npos ? first : std::wstring(name.substr(colon + 1));
            at_ = end + 1;
        }
    }
    if (at_ != start) {
        // BIFF5 formulas with any sheet prefix are refused here.
        if (version_ == BiffVersion::Biff5) return false;  // the 5.0/95 format names other sheets differently
        externIndex = sheets_.IndexOf(first, last);
        if (externIndex < 0) return false;
    }
    CellPart from, to;
    if (!ParseCell(from)) return false;
    const bool area = Take(L":");
    if (area && !ParseCell(to)) return false;

    const uint8_t token = externIndex >= 0 ? (area ? ptg::kArea3d : ptg::kRef3d) : (area ? ptg::kArea : ptg::kRef);
    AppendU8(out_, token);
    if (externIndex >= 0) AppendU16(out_, static_cast<uint32_t>(externIndex));
    // A cell writes its row and then its column; an area writes both rows and then both columns,
    // the order Reference reads in the decoder.
    if (!area) {
        PutCell(from, true, false);
        PutCell(from, false, true);
    } else {
        PutCell(from, true, false);
        PutCell(to, true, false);
        PutCell(from, false, true);
        PutCell(to, false, true);
    }
    return true;
}

// BIFF8 stores a row as 16 bits and a column as 16 bits holding both
// relative flags, BIFF12 the same with a 32-bit row; BIFF5 keeps the flags
// in the row and the column in 8 bits.
void Encoder::PutCell(const CellPart& cell, bool rowPart, bool colPart) {
    // Bit 0x8000 marks a relative row and 0x4000 a relative column. A relative C5 in BIFF8 writes
    // row 4 and then column 0xC002.
    const uint32_t flags = (cell.rowRelative ? 0x8000 : 0) | (cell.colRelative ? 0x4000 : 0);
    if (version_ != BiffVersion::Biff5) {
        if (rowPart) version_ == BiffVersion::Biff12 ? AppendU32(out_, cell.row) : AppendU16(out_, cell.row);
        if (colPart) AppendU16(out_, cell.col | flags);
    } else {
        // kMaxBiff5FormulaRows keeps BIFF5 rows below the two flag bits, so the OR cannot change
        // the row.
        if (rowPart) AppendU16(out_, cell.row | flags);
        if (colPart) AppendU8(out_, cell.col);
    }
}

}  // namespace

// Returns the first position whose name matches case-insensitively, or -1.
int FormulaSheets::Position(std::wstring_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameText(names_[i], name)) return static_cast<int>(i);
    return -1;
}

// Refuses unknown names and reversed spans. A known span reuses its index, and a new one is
// appended. For example, Sheet2!A1 first gets 0, Sheet1:Sheet3! gets 1, and Sheet2! later gets 0
// again.
int FormulaSheets::IndexOf(std::wstring_view first, std::wstring_view last) {
    const int from = Position(first), to = Position(last);
    if (from < 0 || to < 0 || to < from) return -1;
    const std::pair<uint16_t, uint16_t> span{static_cast<uint16_t>(from), static_cast<uint16_t>(to)};
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i] == span) return static_cast<int>(i);
    entries_.push_back(span);
    return static_cast<int>(entries_.size() - 1);
}

// Each call parses with a fresh Encoder, while `sheets` carries over between calls, so indices
// gathered for earlier formulas stay valid.
bool EncodeFormula(std::wstring_view text, BiffVersion version, FormulaSheets& sheets, std::string& tokens) {
    return Encoder(text, version, sheets).Run(tokens);
}

}  // namespace sheet::xls
