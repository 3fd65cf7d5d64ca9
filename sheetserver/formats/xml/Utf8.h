// UTF-8 <-> UTF-16 for the markup of the packages (UTF-8) and the model's
// text (UTF-16, as everywhere on Windows).
#pragma once

#include <string>
#include <string_view>

namespace sheet::xml {

// Appends the UTF-16 form of `utf8`. False for bytes that are not UTF-8
// (overlong forms, surrogates, code points past U+10FFFF, cut sequences);
// `out` then holds what was converted before the fault.
bool AppendUtf16(std::string_view utf8, std::wstring& out);

// Appends the UTF-8 form of `utf16`. A lone surrogate becomes U+FFFD.
void AppendUtf8(std::wstring_view utf16, std::string& out);

void AppendCodePoint(char32_t codePoint, std::string& out);

inline std::wstring ToUtf16(std::string_view utf8) {
    std::wstring out;
    AppendUtf16(utf8, out);
    return out;
}

inline std::string ToUtf8(std::wstring_view utf16) {
    std::string out;
    AppendUtf8(utf16, out);
    return out;
}

}  // namespace sheet::xml
