/*
 * Converts cell values to numbers, text and flags the way formulas need them, and orders two
 * values for lookups. The conversions report an error value through the `error` out-parameter and
 * return nullopt. `CompareValues` first fills in an empty side, then ranks by kind, then compares
 * contents.
 */
#include "Operand.h"

#include "formats/text/GeneralFormat.h"

#include <windows.h>

#include <cmath>

namespace sheetserver::calc {

namespace {

// Numbers and every other kind rank 0, text 1 and booleans 2, which gives the order numbers < text
// < booleans.
int KindRank(const sheet::Value& value) {
    switch (value.kind) {
        case sheet::Value::Kind::Text: return 1;
        case sheet::Value::Kind::Boolean: return 2;
        default: return 0;
    }
}

// With case ignored, CompareStringOrdinal returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN
// (1, 2, 3). Subtracting CSTR_EQUAL maps these to -1, 0 and 1.
int CompareTextNoCase(const std::wstring& left, const std::wstring& right) {
    const int result = CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                            static_cast<int>(right.size()), TRUE);
    return result - CSTR_EQUAL;
}

}  // namespace

const sheet::Value& CellValue(const sheet::Sheet& sheet, sheet::CellRef ref) {
    // A static empty value lets a missing cell still be returned by reference, valid for the whole
    // program.
    static const sheet::Value empty;
    const sheet::Cell* cell = sheet.Find(ref);
    return cell ? cell->value : empty;
}

std::optional<double> ToNumber(const sheet::Value& value, sheet::Value& error) {
    switch (value.kind) {
        case sheet::Value::Kind::Empty: return 0.0;
        case sheet::Value::Kind::Number: return value.number;
        case sheet::Value::Kind::Boolean: return value.boolean ? 1.0 : 0.0;
        case sheet::Value::Kind::Error: error = value; return std::nullopt;
        case sheet::Value::Kind::Text: break;
    }
    // Text is read as General format input would read it, so "3" gives 3. Anything not read as a
    // number gives #VALUE!.
    const sheet::Value parsed = sheet::text::GeneralValueOf(value.text);
    if (parsed.kind == sheet::Value::Kind::Number) return parsed.number;
    error = sheet::Value::Err(errors::kValue);
    return std::nullopt;
}

std::optional<std::wstring> ToText(const sheet::Value& value, sheet::Value& error) {
    if (IsError(value)) {
        error = value;
        return std::nullopt;
    }
    return sheet::text::DisplayText(value);
}

std::optional<bool> ToBoolean(const sheet::Value& value, sheet::Value& error) {
    switch (value.kind) {
        case sheet::Value::Kind::Empty: return false;
        case sheet::Value::Kind::Number: return value.number != 0;
        case sheet::Value::Kind::Boolean: return value.boolean;
        case sheet::Value::Kind::Error: error = value; return std::nullopt;
        case sheet::Value::Kind::Text: break;
    }
    // Only the words TRUE and FALSE, in any letter case, convert. Any other text is #VALUE!.
    if (CompareTextNoCase(value.text, L"TRUE") == 0) return true;
    if (CompareTextNoCase(value.text, L"FALSE") == 0) return false;
    error = sheet::Value::Err(errors::kValue);
    return std::nullopt;
}

int CompareValues(const sheet::Value& left, const sheet::Value& right) {
    // An empty side takes the neutral value of the other side's kind. Empty against "a" compares
    // "" with "a" (negative), and two empties both become 0 and compare equal.
    auto asOther = [](const sheet::Value& empty, const sheet::Value& other) {
        switch (other.kind) {
            case sheet::Value::Kind::Text: return sheet::Value::Str(L"");
            case sheet::Value::Kind::Boolean: return sheet::Value::Bool(false);
            default: return empty.IsEmpty() ? sheet::Value::Num(0) : empty;
        }
    };
    const sheet::Value a = left.IsEmpty() ? asOther(left, right) : left;
    const sheet::Value b = right.IsEmpty() ? asOther(right, left) : right;
    // A difference in kind decides before any contents are compared.
    if (KindRank(a) != KindRank(b)) return KindRank(a) < KindRank(b) ? -1 : 1;
    switch (a.kind) {
        case sheet::Value::Kind::Text: return CompareTextNoCase(a.text, b.text);
        case sheet::Value::Kind::Boolean: return static_cast<int>(a.boolean) - static_cast<int>(b.boolean);
        default: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    }
}

sheet::Value NumberResult(double number) {
    // The test `number == 0` is also true for -0.0, which is stored as +0.
    if (!std::isfinite(number)) return sheet::Value::Err(errors::kNum);
    // The spreadsheet has no negative zero.
    return sheet::Value::Num(number == 0 ? 0.0 : number);
}

}  // namespace sheetserver::calc
