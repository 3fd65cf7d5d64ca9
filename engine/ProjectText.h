// Lines of the project file: 8-bit text, one "key:value" item per line,
// lines ended by CR LF. Blocks of the file (file entries, operations) read
// and write themselves with these helpers.
//
// A project is stored in the system ANSI code page when that code page holds
// every text of it, as it always was; otherwise as UTF-8 behind a byte-order
// mark, so that no character is turned into "?". The project file code sets
// the encoding for the thread that reads or writes a project
// (CProjectEncodingScope); blocks convert their values with ProjectTextToWide
// and WideToProjectText (or WriteKeyLine) and need not know which it is.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

enum class ProjectEncoding { Ansi, Utf8 };

// Sets the encoding of project text on this thread for its lifetime, and
// notes whether any text was written that the encoding cannot hold.
class CProjectEncodingScope {
public:
    explicit CProjectEncodingScope(ProjectEncoding encoding);
    ~CProjectEncodingScope();
    CProjectEncodingScope(const CProjectEncodingScope&) = delete;
    CProjectEncodingScope& operator=(const CProjectEncodingScope&) = delete;

    // True when WideToProjectText met a text the encoding cannot hold
    // (only ANSI can lose characters) or a text was not valid to read.
    bool LostText() const;

private:
    ProjectEncoding previous_;
    bool previousLost_;
};

// Conversions in the encoding of the project being read or written on this
// thread (ANSI outside any scope).
std::wstring ProjectTextToWide(std::string_view text);
std::string WideToProjectText(std::wstring_view text);

// Reads the next line of any length without its line end (LF, or CR LF).
// False at the end of the stream or on a read error.
bool ReadProjectLine(std::istream& in, std::string& line);

// Writes text followed by CR LF.
void WriteProjectLine(std::ostream& out, std::string_view text);

// Writes key immediately followed by the value (converted to the project's
// encoding, or in decimal) and CR LF; an empty text leaves the key alone.
void WriteKeyLine(std::ostream& out, std::string_view key, std::wstring_view value);
void WriteKeyLine(std::ostream& out, std::string_view key, int value);

// The rest of the line after key, when the line starts with key (compared
// case-sensitively over the key's whole length, colon included).
std::optional<std::string_view> ValueAfterKey(std::string_view line, std::string_view key);

// True when the text holds a character that would end its line in the file.
bool HasLineBreak(std::wstring_view text);
