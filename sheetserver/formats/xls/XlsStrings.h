// The string encodings of BIFF records: BIFF8's Unicode strings (8-bit when
// every character fits, else UTF-16) and BIFF5's byte strings in a code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheet::xls {

// Appends a BIFF8 string: its length (one byte when shortLength, else two),
// the option byte, and the characters.
void AppendUnicodeString(std::string& out, std::wstring_view text, bool shortLength);

// Appends a BIFF5 string in the code page: its byte count (one byte when
// shortLength, else two) and the bytes. False, appending nothing, when a
// character has no form in the code page or the text is too long.
bool AppendByteString(std::string& out, std::wstring_view text, uint16_t codePage, bool shortLength);

// True when every character of the text has a form in the code page.
bool FitsCodePage(std::wstring_view text, uint16_t codePage);

// Reads a BIFF8 string (without rich-text or extended data crossing record
// boundaries) at `at`, advancing it; nullopt when the data is too short.
std::optional<std::wstring> ReadUnicodeString(std::string_view data, size_t& at, bool shortLength);

// Reads a BIFF5 byte string at `at`, advancing it.
std::optional<std::wstring> ReadByteString(std::string_view data, size_t& at, uint16_t codePage, bool shortLength);

// Decodes bytes of the code page; the system's pseudo code pages (0 to 3)
// read as Western, and bytes of a code page the system lacks as Latin-1.
std::wstring DecodeCodePage(std::string_view bytes, uint16_t codePage);

}  // namespace sheet::xls
