// Bytes to text and back: recognising how a file's bytes encode its text,
// and encoding text for the formats that are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sheet::text {

enum class Encoding { CodePage, Utf8, Utf16Le, Utf16Be };

struct DecodedText {
    std::wstring text;
    Encoding encoding = Encoding::CodePage;
};

// Decodes a file's bytes. A byte order mark decides first; otherwise bytes
// that are valid UTF-8 and not all ASCII are taken as UTF-8; otherwise they
// are read in `fallbackCodePage` (UTF-8 and UTF-16 code pages included).
// Fails with "not a text file" for bytes that hold NUL characters or a
// UTF-16 text cut in the middle of a character.
bool DecodeText(std::string_view bytes, uint32_t fallbackCodePage, DecodedText& decoded,
                std::wstring& error);

// Encodes in a code page; characters it cannot represent become '?'.
std::string EncodeCodePage(std::wstring_view text, uint32_t codePage);

std::string EncodeUtf8(std::wstring_view text);

// UTF-16 little endian, starting with the byte order mark.
std::string EncodeUtf16LeWithBom(std::wstring_view text);

}  // namespace sheet::text
