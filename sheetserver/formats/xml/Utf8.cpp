/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, rejecting malformed UTF-8 and
 * replacing lone UTF-16 surrogates with U+FFFD.
 */
#include "formats/xml/Utf8.h"

#include <cstdint>

namespace sheet::xml {

// The lead byte picks the sequence length and its payload bits; each continuation byte adds 6 more
// bits. Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
bool AppendUtf16(std::string_view utf8, std::wstring& out) {
    out.reserve(out.size() + utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        unsigned char lead = *p;
        if (lead < 0x80) {
            out.push_back(wchar_t(lead));
            ++p;
            continue;
        }
        int length;
        char32_t cp;
        char32_t minimum;
        if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
        else return false;
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // The minimum rejects overlong forms; for example, C0 80 decodes to 0, which is below
        // 0x80.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Example: U+1F600 minus 0x10000 is 0xF600, which splits into 0xD800 + 0x3D and 0xDC00 +
        // 0x200.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(wchar_t(0xD800 + (cp >> 10)));
            out.push_back(wchar_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(wchar_t(cp));
        }
        p += length;
    }
    return true;
}

// The code point's range picks 1 to 4 bytes. No range check is made here.
void AppendCodePoint(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf8(std::wstring_view utf16, std::string& out) {
    out.reserve(out.size() + utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        // Going through char16_t reads each wchar_t as a 16-bit unit.
        char32_t unit = char16_t(utf16[i]);
        if (unit < 0x80) {
            out.push_back(char(unit));
            continue;
        }
        // A high surrogate followed by a low one forms one code point; D83D DE00 gives 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size()) {
            char32_t low = char16_t(utf16[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendCodePoint(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        AppendCodePoint(unit, out);
    }
}

}  // namespace sheet::xml
