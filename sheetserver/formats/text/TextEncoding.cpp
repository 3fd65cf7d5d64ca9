/*
 * Converts between file bytes and wide text with the Windows conversion calls. DecodeText picks an
 * encoding in a fixed order: byte order mark, then a UTF-16 fallback code page, then valid
 * non-ASCII UTF-8, then the fallback code page. It decodes through ToWide or DecodeUtf16 and
 * records its choice in DecodedText.encoding. The Encode functions go the other way for the
 * writers.
 */
#include "formats/text/TextEncoding.h"

#include <windows.h>

#include <climits>

namespace sheet::text {

namespace {

constexpr uint32_t kUtf16LeCodePage = 1200;
constexpr uint32_t kUtf16BeCodePage = 1201;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

const wchar_t kNotText[] = L"not a text file";

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// MultiByteToWideChar; with MB_ERR_INVALID_CHARS among the flags it fails for
// bytes that are not valid in the code page instead of replacing them.
bool ToWide(std::string_view bytes, uint32_t codePage, DWORD flags, std::wstring& text) {
    text.clear();
    // A zero-length input would make the size query below return 0, which counts as failure there.
    if (bytes.empty()) return true;
    const int length = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (needed <= 0) return false;
    text.resize(static_cast<size_t>(needed));
    // The first call only measures and the second fills; a count that differs from the measured
    // one is a failure.
    return MultiByteToWideChar(codePage, flags, bytes.data(), length, text.data(), needed) ==
           needed;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::wstring& text) {
    // An odd byte count means the text ends in half a character. Each pair gives one code unit:
    // bytes 0x12 0x34 become 0x3412 when little endian and 0x1234 when big endian.
    if (bytes.size() % 2 != 0) return false;
    text.resize(bytes.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return true;
}

Encoding EncodingOfCodePage(uint32_t codePage) {
    switch (codePage) {
        case CP_UTF8: return Encoding::Utf8;
        case kUtf16LeCodePage: return Encoding::Utf16Le;
        case kUtf16BeCodePage: return Encoding::Utf16Be;
        default: return Encoding::CodePage;
    }
}

}  // namespace

bool DecodeText(std::string_view bytes, uint32_t fallbackCodePage, DecodedText& decoded,
                std::wstring& error) {
    // The Windows conversion calls take the length as an int, so longer input cannot be passed to
    // them.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = L"the file is too large";
        return false;
    }
    bool ok = false;
    if (bytes.starts_with(kUtf8Bom)) {
        decoded.encoding = Encoding::Utf8;
        ok = ToWide(bytes.substr(kUtf8Bom.size()), CP_UTF8, 0, decoded.text);
    } else if (bytes.starts_with(kUtf16LeBom)) {
        decoded.encoding = Encoding::Utf16Le;
        ok = DecodeUtf16(bytes.substr(kUtf16LeBom.size()), false, decoded.text);
    } else if (bytes.starts_with(kUtf16BeBom)) {
        decoded.encoding = Encoding::Utf16Be;
        ok = DecodeUtf16(bytes.substr(kUtf16BeBom.size()), true, decoded.text);
    } else if (fallbackCodePage == kUtf16LeCodePage || fallbackCodePage == kUtf16BeCodePage) {
        decoded.encoding = EncodingOfCodePage(fallbackCodePage);
        ok = DecodeUtf16(bytes, fallbackCodePage == kUtf16BeCodePage, decoded.text);
    } else if (!IsAscii(bytes) && ToWide(bytes, CP_UTF8, MB_ERR_INVALID_CHARS, decoded.text)) {
        decoded.encoding = Encoding::Utf8;
        ok = true;
    } else {
        // Reached for pure ASCII, which skips the UTF-8 test, and for non-ASCII bytes that fail
        // strict UTF-8 validation. Flags 0 here means invalid bytes are replaced rather than
        // rejected.
        decoded.encoding = EncodingOfCodePage(fallbackCodePage);
        ok = ToWide(bytes, fallbackCodePage, 0, decoded.text);
    }
    // A NUL character never occurs in text; in a file it marks binary data.
    if (!ok || decoded.text.find(L'\0') != std::wstring::npos) {
        // On any failure the partial text is dropped, so callers never see half-decoded content.
        decoded.text.clear();
        error = kNotText;
        return false;
    }
    return true;
}

std::string EncodeCodePage(std::wstring_view text, uint32_t codePage) {
    std::string bytes;
    if (text.empty()) return bytes;
    // Without WC_NO_BEST_FIT_CHARS an unrepresentable character may turn into
    // a look-alike ("ā" into "a"), which silently changes the data.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    // For UTF-8 the conversion takes neither flags nor a substitute character, since every
    // character can be represented there.
    const char* substitute = codePage == CP_UTF8 ? nullptr : "?";
    const int length = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, substitute, nullptr);
    if (needed <= 0) return bytes;
    bytes.resize(static_cast<size_t>(needed));
    WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), needed, substitute,
                        nullptr);
    return bytes;
}

std::string EncodeUtf8(std::wstring_view text) { return EncodeCodePage(text, CP_UTF8); }

std::string EncodeUtf16LeWithBom(std::wstring_view text) {
    std::string bytes(kUtf16LeBom);
    bytes.reserve(bytes.size() + 2 * text.size());
    for (wchar_t c : text) {
        // Low byte first: the code unit 0x1234 is written as 0x34 then 0x12.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

}  // namespace sheet::text
