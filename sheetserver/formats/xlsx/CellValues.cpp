/*
 * Converts cell values between the model and the text of XML cell parts: _xHHHH_ character
 * escapes, numbers, ISO dates turned into serial day numbers, and a hash of a cell's contents and
 * format. Escaping and decoding round-trip, because AppendEscapedCellText also escapes the
 * underscore of any text that already looks like an escape, and DecodeCharacterEscapes turns that
 * back into the literal. Dates pass through DaysFromCivil and are shifted for the 1900 date
 * system's day 60.
 */
#include "formats/xlsx/CellValues.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {
namespace {

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The character of an escape "_xHHHH_" starting at text[at], or -1.
int EscapeAt(std::wstring_view text, size_t at) {
    // Needs seven characters: '_', 'x', four hex digits of either case and '_'; for example,
    // "_x000D_" gives 13. The result never exceeds 0xFFFF.
    if (at + 7 > text.size() || text[at] != L'_' || text[at + 1] != L'x' || text[at + 6] != L'_') return -1;
    int value = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Control characters other than tab and newline, and U+FFFE and U+FFFF, are written as escapes
// rather than as themselves.
bool NeedsEscape(wchar_t c) { return (c < 0x20 && c != L'\t' && c != L'\n') || c == 0xFFFE || c == 0xFFFF; }

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at a year's end. Example: 2000-03-01
    // gives era 5, year of era 0 and day of year 0, so 5 × 146097 − 719468 = 11017.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// Reads exactly count digits. pos moves only on success; on failure value may already be partly
// set.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

// FNV-1a over 8-byte words, then the bytes left over.
void Mix(uint64_t& hash, const void* data, size_t size) {
    constexpr uint64_t kPrime = 1099511628211ull;
    auto bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;  // folds the high bits back, which the product alone would not
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
}

}  // namespace

void DecodeCharacterEscapes(std::wstring& text) {
    // Text without "_x" is left as it is, with no copy made.
    size_t at = text.find(L"_x");
    if (at == text.npos) return;
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    for (; at != text.npos; at = text.find(L"_x", i)) {
        int c = EscapeAt(text, at);
        if (c < 0) {
            // A "_x" that starts no escape is kept and the search resumes after it, so "_x_x0041_"
            // decodes to "_xA".
            out.append(text, i, at + 2 - i);
            i = at + 2;
            continue;
        }
        out.append(text, i, at - i);
        out.push_back(wchar_t(c));
        i = at + 7;
    }
    out.append(text, i);
    text = std::move(out);
}

void AppendEscapedCellText(std::string& out, std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        // An underscore that begins a valid escape is itself escaped, so the literal "_x0041_"
        // becomes "_x005F_x0041_", which decodes back to "_x0041_".
        if (NeedsEscape(c) || (c == L'_' && EscapeAt(text, i) >= 0)) {
            wchar_t buffer[8];
            // Eight wide characters hold the seven of the escape and the terminator.
            swprintf(buffer, 8, L"_x%04X_", unsigned(c));
            escaped.append(buffer);
        } else {
            escaped.push_back(c);
        }
    }
    xml::AppendEscapedText(out, escaped);
}

bool ParseNumber(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // A leading '+' is dropped because from_chars does not accept one; a second sign still fails
    // there.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Only digits, signs, points and exponents: from_chars would also take
    // "inf" and "nan".
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
    double parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed, and out-of-range input such as "1e999" fails through ec.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

void AppendNumber(std::string& out, double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Writes the shortest form that reads back to the same double; if to_chars fails, nothing is
    // appended.
    out.append(buffer, ec == std::errc() ? end : buffer);
}

bool ParseIsoDate(std::string_view text, double& serial) {
    size_t pos = 0;
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, month) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, day))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // Only 'T' and a time may follow the date. For example, "2024-05-06T12:30" adds 45000 / 86400,
    // about 0.5208.
    if (pos < text.size()) {
        if (text[pos++] != 'T' || !ReadDigits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':' ||
            !ReadDigits(text, pos, 2, minute))
            return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, second)) return false;
        }
        // Fractions of a second and a trailing "Z" add nothing we keep.
        while (pos < text.size() && (text[pos] == '.' || (text[pos] >= '0' && text[pos] <= '9'))) ++pos;
        if (pos < text.size() && text[pos] == 'Z') ++pos;
        if (pos != text.size() || hour > 23 || minute > 59 || second > 59) return false;
    }
    // Serial 25569 is 1970-01-01; serials up to 60 count the 1900 leap day
    // that never was, so dates before 1900-03-01 are one less.
    double days = double(DaysFromCivil(year, unsigned(month), unsigned(day)) + 25569);
    if (days < 61) days -= 1;
    if (days < 0) return false;
    serial = days + (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

std::string TooLongText(const std::string& what) {
    return what + " is longer than " + std::to_string(kMaxCellTextLength) + " characters, the most a cell holds";
}

uint64_t Fingerprint(const Cell& cell) {
    // Mixes in the value's kind, the number or flag only for the kind that uses it, the text, the
    // formula and the format, so cells equal in all of these hash equally.
    uint64_t hash = 14695981039346656037ull;
    auto kind = int(cell.value.kind);
    Mix(hash, &kind, sizeof kind);
    if (cell.value.kind == Value::Kind::Number) Mix(hash, &cell.value.number, sizeof cell.value.number);
    if (cell.value.kind == Value::Kind::Boolean) Mix(hash, &cell.value.boolean, sizeof cell.value.boolean);
    Mix(hash, cell.value.text.data(), cell.value.text.size() * sizeof(wchar_t));
    size_t formulaSize = cell.formula.size();
    // The formula's length goes between text and formula, so moving a character from one to the
    // other still changes the hashed input.
    Mix(hash, &formulaSize, sizeof formulaSize);
    Mix(hash, cell.formula.data(), cell.formula.size() * sizeof(wchar_t));
    Mix(hash, &cell.format, sizeof cell.format);
    return hash;
}

}  // namespace sheet::xlsx
