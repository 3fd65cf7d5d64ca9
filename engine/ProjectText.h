// Lines of the project file: 8-bit text in the system ANSI code page, one
// "key:value" item per line, lines ended by CR LF. Blocks of the file (file
// entries, operations) read and write themselves with these helpers.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// Reads the next line of any length without its line end (LF, or CR LF).
// False at the end of the stream or on a read error.
bool ReadProjectLine(std::istream& in, std::string& line);

// Writes text followed by CR LF.
void WriteProjectLine(std::ostream& out, std::string_view text);

// Writes key immediately followed by the value (converted to the ANSI code
// page, or in decimal) and CR LF; an empty text leaves the key alone.
void WriteKeyLine(std::ostream& out, std::string_view key, std::wstring_view value);
void WriteKeyLine(std::ostream& out, std::string_view key, int value);

// The rest of the line after key, when the line starts with key (compared
// case-sensitively over the key's whole length, colon included).
std::optional<std::string_view> ValueAfterKey(std::string_view line, std::string_view key);
