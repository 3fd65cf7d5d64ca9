/*
 * Converts between text and values the way the General number format does. GeneralValueOf reads
 * typed text as a logical value or a plain decimal number, and otherwise returns the text
 * unchanged. FormatGeneralNumber writes a number with at most 15 significant digits: plainly for
 * exponents of ten from -5 to 14, and in scientific notation outside that span. DisplayText picks
 * the shown text for each value kind.
 */
#include "formats/text/GeneralFormat.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

namespace sheet::text {

namespace {

constexpr int kSignificantDigits = 15;
// Exponents (of ten) from which a number is shown in scientific notation.
constexpr int kLargestPlainExponent = 14;
constexpr int kSmallestPlainExponent = -5;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::wstring_view TrimBlanks(std::wstring_view text) {
    while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::wstring_view text, std::wstring_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the input goes through towupper, so the second argument must already be upper case.
        if (std::towupper(text[i]) != upper[i]) return false;
    }
    return true;
}

// Accepts [+-] (digits [. digits] | . digits) [(e|E) [+-] digits] and nothing
// else, so that "inf", "nan" and hexadecimal forms stay text.
bool IsDecimalNumber(std::wstring_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

bool ParseNumber(std::wstring_view text, double& number) {
    if (!IsDecimalNumber(text)) return false;
    // Narrowing is exact because IsDecimalNumber allowed only ASCII digits, signs, the point and
    // e.
    std::string ascii(text.begin(), text.end());  // all ASCII after the check
    const char* first = ascii.data();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    const char* last = ascii.data() + ascii.size();
    const auto [end, status] = std::from_chars(first, last, number);
    // A result out of double's range, such as "1e400", fails here, and the text stays text.
    if (status != std::errc() || end != last || !std::isfinite(number)) return false;
    // -0.0 == 0 is true, so "-0" becomes a plain 0.
    if (number == 0) number = 0;  // no negative zero
    return true;
}

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

// Blanks are ignored only around TRUE, FALSE and numbers. Text that is neither keeps its
// surrounding spaces.
Value GeneralValueOf(std::wstring_view text) {
    const std::wstring_view trimmed = TrimBlanks(text);
    if (EqualsIgnoringCase(trimmed, L"TRUE")) return Value::Bool(true);
    if (EqualsIgnoringCase(trimmed, L"FALSE")) return Value::Bool(false);
    double number = 0;
    if (ParseNumber(trimmed, number)) return Value::Num(number);
    return Value::Str(std::wstring(text));
}

std::wstring FormatGeneralNumber(double number) {
    if (!std::isfinite(number)) return L"#NUM!";
    if (number == 0) return L"0";

    // d.dddddddddddddde±x: the significant digits, rounded, and the exponent.
    char buffer[40];
    // A precision of 14 after the point gives 15 significant digits, rounded, so 1234.5 becomes
    // 1.23450000000000e+03.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    // The exponent's sign is skipped only when it is "+", so from_chars reads e-05 as -5.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);

    std::string shown = negative ? "-" : "";
    // For example, 1e15 (exponent 15) shows as 1E+15, and 1.5e-7 shows as 1.5E-07, with the
    // exponent padded to two digits.
    if (exponent > kLargestPlainExponent || exponent < kSmallestPlainExponent) {
        shown += digits.front();
        if (digits.size() > 1) shown.append(".").append(digits, 1);
        shown += exponent < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) shown += '0';
        shown += magnitude;
    } else if (exponent < 0) {
        // Exponent -4 with digits 1 gives 0.0001: after the point come three zeros, one fewer than
        // the exponent's magnitude, then the digits.
        shown.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        // For 1234.5, whole is 4 and the digits are 12345, so it shows 1234.5. For 1e14, the
        // digits are 1 and whole is 15, so zeros are appended.
        if (digits.size() <= whole) {
            shown.append(digits).append(whole - digits.size(), '0');
        } else {
            shown.append(digits, 0, whole).append(".").append(digits, whole);
        }
    }
    return Widen(shown);
}

std::wstring DisplayText(const Value& value) {
    switch (value.kind) {
        case Value::Kind::Number: return FormatGeneralNumber(value.number);
        case Value::Kind::Boolean: return value.boolean ? L"TRUE" : L"FALSE";
        case Value::Kind::Text:
        // An error value is held as its text, such as #N/A, and shown as it stands.
        case Value::Kind::Error: return value.text;
        case Value::Kind::Empty: break;
    }
    // An empty value shows as empty text.
    return {};
}

}  // namespace sheet::text
