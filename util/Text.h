// Small text helpers on top of std::wstring: trimming, case-insensitive
// prefix comparison, classic-locale case mapping, C-style integer reading and
// printf-style formatting into a string of the right size.
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

// Removes leading and trailing characters that belong to the set (the blank
// alone when the set is null); returns the text.
std::wstring& TrimChars(std::wstring& text, const wchar_t* set = nullptr);

// count 0: exact comparison of the whole texts. count > 0: comparison of at
// most count characters, ignoring letter case. Result below, equal to or
// above zero.
int CompareText(std::wstring_view text, std::wstring_view other, std::size_t count = 0);

// True when text begins with prefix, ignoring letter case.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);

// Letter-case mapping of the classic locale (A-Z and a-z only), in place.
std::wstring& ToUpperInPlace(std::wstring& text);
std::wstring& ToLowerInPlace(std::wstring& text);

// The leading decimal integer as atoi reads it: leading white space skipped,
// an optional sign, then digits; no digits gives 0; values beyond the int
// range are clamped.
int TextToInt(std::string_view text);
int TextToInt(std::wstring_view text);

// The digits of value in the given radix (2 to 36, lower-case letters).
std::wstring IntToText(long long value, int radix = 10);

// Formats like the wide printf family of the Windows C library ("%s" takes a
// wide string), measuring first so that any length fits.
std::wstring FormatText(const wchar_t* format, ...);
std::wstring FormatTextV(const wchar_t* format, va_list arguments);
