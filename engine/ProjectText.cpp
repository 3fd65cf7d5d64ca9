/*
 * Keeps the project encoding and a lost-text flag per thread. CProjectEncodingScope saves and
 * restores both, so scopes nest, and the conversions read the encoding so that blocks need not
 * pass it along. Lines are written with CR LF and read with either LF or CR LF.
 */
#include "engine/ProjectText.h"

#include "util/AnsiText.h"

#include <windows.h>

#include <istream>
#include <ostream>

namespace {

thread_local ProjectEncoding t_encoding = ProjectEncoding::Ansi;
thread_local bool t_lostText = false;

UINT CodePageOf(ProjectEncoding encoding) { return encoding == ProjectEncoding::Utf8 ? CP_UTF8 : CP_ACP; }

}  // namespace

// The outer values are kept for the destructor; the flag starts false, so each scope reports only
// its own losses.
CProjectEncodingScope::CProjectEncodingScope(ProjectEncoding encoding)
    : previous_(t_encoding), previousLost_(t_lostText) {
    t_encoding = encoding;
    t_lostText = false;
}

CProjectEncodingScope::~CProjectEncodingScope() {
    t_encoding = previous_;
    t_lostText = previousLost_;
}

bool CProjectEncodingScope::LostText() const { return t_lostText; }

std::wstring ProjectTextToWide(std::string_view text) { return ToWideAnsi(text, CodePageOf(t_encoding)); }

std::string WideToProjectText(std::wstring_view text) {
    std::string narrow = ToNarrowAnsi(text, CodePageOf(t_encoding));
    // The code page's own conversion maps what it cannot hold to "?" or to a
    // look-alike; reading the result back tells either apart from the text.
    if (t_encoding == ProjectEncoding::Ansi && ToWideAnsi(narrow) != text) t_lostText = true;
    return narrow;
}

bool ReadProjectLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // "Key:1" followed by CR becomes "Key:1"; a CR inside the line is kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void WriteProjectLine(std::ostream& out, std::string_view text) {
    out << text << "\r\n";
}

void WriteKeyLine(std::ostream& out, std::string_view key, std::wstring_view value) {
    out << key << WideToProjectText(value) << "\r\n";
}

void WriteKeyLine(std::ostream& out, std::string_view key, int value) {
    out << key << value << "\r\n";
}

std::optional<std::string_view> ValueAfterKey(std::string_view line, std::string_view key) {
    // For "ErrorAction:1" and key "ErrorAction:" the result is "1"; an empty value gives an empty
    // view, not nullopt. The view points into line.
    if (!line.starts_with(key)) return std::nullopt;
    return line.substr(key.size());
}

bool HasLineBreak(std::wstring_view text) { return text.find_first_of(L"\r\n") != std::wstring_view::npos; }
