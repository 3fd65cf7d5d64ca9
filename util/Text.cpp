/*
 * Wide-string helpers: comparison uses the system's ordinal compare, integer reading is
 * hand-written to clamp instead of overflow, and formatting measures with the C library before
 * writing into an exactly sized string.
 */
#include "util/Text.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

std::wstring& TrimChars(std::wstring& text, const wchar_t* set) {
    const wchar_t* trimmed = set ? set : L" ";
    const std::size_t first = text.find_first_not_of(trimmed);
    if (first == std::wstring::npos) {
        text.clear();
        return text;
    }
    // The tail is cut first so first stays a valid index: "  ab \r\n" with " \r\n" becomes "  ab",
    // then "ab".
    text.erase(text.find_last_not_of(trimmed) + 1);
    text.erase(0, first);
    return text;
}

int CompareText(std::wstring_view text, std::wstring_view other, std::size_t count) {
    if (count == 0) return text.compare(other);
    // Both sides are cut to count characters before the case-blind ordinal compare, whose 1 to 3
    // result is shifted to -1 to 1.
    text = text.substr(0, std::min(count, text.size()));
    other = other.substr(0, std::min(count, other.size()));
    // CSTR_LESS_THAN, CSTR_EQUAL and CSTR_GREATER_THAN are 1, 2 and 3.
    return CompareStringOrdinal(text.data(), static_cast<int>(text.size()), other.data(),
                                static_cast<int>(other.size()), TRUE) - CSTR_EQUAL;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && CompareText(text, prefix, prefix.size()) == 0;
}

std::wstring& ToUpperInPlace(std::wstring& text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

std::wstring& ToLowerInPlace(std::wstring& text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

namespace {

template <typename Char>
int LeadingInt(std::basic_string_view<Char> text) {
    auto isSpace = [](Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping once above INT_MAX + 1 keeps long long from overflowing; INT_MAX + 1 itself is
        // kept so "-2147483648" gives INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // clamped below
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int TextToInt(std::string_view text) { return LeadingInt(text); }
int TextToInt(std::wstring_view text) { return LeadingInt(text); }

std::wstring IntToText(long long value, int radix) {
    char digits[72];
    // 72 characters hold the longest case, 64 binary digits and a sign; an out-of-range radix is
    // clamped, so 40 acts as 36.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::clamp(radix, 2, 36));
    return std::wstring(digits, result.ptr);
}

std::wstring FormatText(const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = FormatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::wstring FormatTextV(const wchar_t* format, va_list arguments) {
    // The C library's own wide functions, not MinGW's replacements: they read
    // "%s" as a wide string, as the format texts of this program expect.
    va_list measure;
    // Measuring consumes a va_list, so it works on a copy and the original stays usable for the
    // write.
    va_copy(measure, arguments);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::wstring text(length, L'\0');
    // The size passed counts the terminator, which lands in the string's own terminating slot.
    _vsnwprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
