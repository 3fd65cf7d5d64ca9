/*
 * Converts text between the model's wide strings and the two string layouts of BIFF records. BIFF8
 * strings carry a length, an option byte and characters that are one byte wide when every
 * character is below 0x100 and two bytes otherwise. BIFF5 strings are a byte count followed by the
 * bytes of a Windows code page, converted through WideCharToMultiByte and MultiByteToWideChar. The
 * readers take an offset by reference and advance it past the string only when the string fits in
 * the data.
 */
#include "formats/xls/XlsStrings.h"

#include "formats/xls/BiffRecords.h"
#include "formats/xls/ByteOrder.h"

#include <windows.h>

#include <algorithm>

namespace sheet::xls {

namespace {

// Bits of the BIFF8 option byte. The first marks two-byte characters, the second a 4-byte
// extended-data size, and the third a 2-byte rich-text run count.
constexpr uint8_t kWideCharacters = 0x01;
constexpr uint8_t kExtendedData = 0x04;
constexpr uint8_t kRichText = 0x08;

bool AllLatin1(std::wstring_view text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x100; });
}

// Converts with two calls: the first measures the output and the second fills it.
// WC_NO_BEST_FIT_CHARS stops characters that have no exact form from being swapped for
// look-alikes, so they take the default character and set usedDefault. lossless is then false, as
// it is when the measuring call fails and returns 0. Empty text is lossless and yields no bytes.
std::string EncodeCodePage(std::wstring_view text, uint16_t codePage, bool& lossless) {
    lossless = true;
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr,
                                         &usedDefault);
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(), size, nullptr, &usedDefault);
    lossless = size > 0 && !usedDefault;
    return out;
}

}  // namespace

void AppendUnicodeString(std::string& out, std::wstring_view text, bool shortLength) {
    if (shortLength) AppendU8(out, static_cast<uint32_t>(text.size()));
    else AppendU16(out, static_cast<uint32_t>(text.size()));
    // One width serves the whole string, so a single character at or above 0x100 makes every
    // character two bytes. For example, L"ab" gets option 0 and two character bytes, while L"a€"
    // gets option 1 and four.
    const bool narrow = AllLatin1(text);
    AppendU8(out, narrow ? 0 : kWideCharacters);
    for (wchar_t c : text) {
        if (narrow) AppendU8(out, c);
        else AppendU16(out, c);
    }
}

// Runs the full conversion and drops the bytes, so it gives the same answer as AppendByteString's
// code-page test.
bool FitsCodePage(std::wstring_view text, uint16_t codePage) {
    bool lossless = true;
    EncodeCodePage(text, codePage, lossless);
    return lossless;
}

bool AppendByteString(std::string& out, std::wstring_view text, uint16_t codePage, bool shortLength) {
    bool lossless = true;
    const std::string bytes = EncodeCodePage(text, codePage, lossless);
    // Both checks run before anything is appended, so out is unchanged on failure. The limit is
    // the largest count the length field can hold: 255 or 65535 bytes.
    if (!lossless || bytes.size() > (shortLength ? 0xFFu : 0xFFFFu)) return false;
    if (shortLength) AppendU8(out, static_cast<uint32_t>(bytes.size()));
    else AppendU16(out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
    return true;
}

std::wstring DecodeCodePage(std::string_view bytes, uint16_t codePage) {
    if (bytes.empty()) return {};
    // A file names a code page of its own; the system's pseudo code pages
    // (the reading machine's ANSI, OEM, Mac and thread code pages) would
    // make the same file read differently on each machine.
    if (codePage <= CP_THREAD_ACP) codePage = kWesternCodePage;
    const int length = static_cast<int>(bytes.size());
    // MultiByteToWideChar returns 0 for a code page the system cannot convert, and that sends the
    // bytes to the fallback below.
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0) return std::wstring(bytes.begin(), bytes.end());  // as Latin-1
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, out.data(), size);
    return out;
}

std::optional<std::wstring> ReadUnicodeString(std::string_view data, size_t& at, bool shortLength) {
    // The header is the length (one or two bytes) followed by the option byte, hence 2 or 3 bytes.
    const size_t header = shortLength ? 2 : 3;
    if (at + header > data.size()) return std::nullopt;
    const size_t count = shortLength ? ReadU8(data, at) : ReadU16(data, at);
    const uint8_t options = ReadU8(data, at + header - 1);
    size_t position = at + header;
    size_t runs = 0, extended = 0;
    // Rich text adds a 2-byte run count and extended data adds a 4-byte size before the
    // characters. The runs (4 bytes each) and the extended bytes come after the characters and are
    // skipped, not read.
    if (options & kRichText) {
        runs = ReadU16(data, position);
        position += 2;
    }
    if (options & kExtendedData) {
        extended = ReadU32(data, position);
        position += 4;
    }
    const size_t width = (options & kWideCharacters) ? 2 : 1;
    if (position + count * width > data.size()) return std::nullopt;
    std::wstring text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i)
        text.push_back(width == 2 ? static_cast<wchar_t>(ReadU16(data, position + 2 * i))
                                  : static_cast<wchar_t>(ReadU8(data, position + i)));
    // For example, take a long length with count 3, wide characters and rich text with 2 runs.
    // position is at + 5, the characters take 6 bytes and the runs 8, so at moves 19 bytes.
    at = position + count * width + runs * 4 + extended;
    return text;
}

std::optional<std::wstring> ReadByteString(std::string_view data, size_t& at, uint16_t codePage, bool shortLength) {
    const size_t header = shortLength ? 1 : 2;
    if (at + header > data.size()) return std::nullopt;
    const size_t count = shortLength ? ReadU8(data, at) : ReadU16(data, at);
    // at is advanced only after both bounds checks pass, so a failed read leaves it where it was.
    if (at + header + count > data.size()) return std::nullopt;
    std::wstring text = DecodeCodePage(data.substr(at + header, count), codePage);
    at += header + count;
    return text;
}

}  // namespace sheet::xls
