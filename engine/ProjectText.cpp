#include "engine/ProjectText.h"

#include "util/AnsiText.h"

#include <istream>
#include <ostream>

bool ReadProjectLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void WriteProjectLine(std::ostream& out, std::string_view text) {
    out << text << "\r\n";
}

void WriteKeyLine(std::ostream& out, std::string_view key, std::wstring_view value) {
    out << key << ToNarrowAnsi(value) << "\r\n";
}

void WriteKeyLine(std::ostream& out, std::string_view key, int value) {
    out << key << value << "\r\n";
}

std::optional<std::string_view> ValueAfterKey(std::string_view line, std::string_view key) {
    if (!line.starts_with(key)) return std::nullopt;
    return line.substr(key.size());
}
