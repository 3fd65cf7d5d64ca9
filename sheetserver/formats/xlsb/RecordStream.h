// The record stream of a binary workbook part: each record is its type and
// its size, both as variable-length integers (seven bits a byte, low bits
// first; up to two bytes of type and four of size), then its data. Strings
// are XLWideStrings: a 32-bit character count and UTF-16 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheet::xlsb {

struct Record {
    uint32_t id = 0;
    std::string_view data;
};

// Reads the records of a part held in memory. A record whose header or
// data runs past the end stops the stream and marks it damaged.
class RecordReader {
public:
    explicit RecordReader(std::string_view part) : part_(part) {}

    std::optional<Record> Next();
    // The next record when it has this id; else nullopt, and nothing is
    // consumed.
    std::optional<Record> NextIf(uint32_t id);
    bool Damaged() const { return damaged_; }

private:
    // Reads one variable-length integer of at most `maxBytes` bytes.
    bool ReadVarint(size_t maxBytes, uint32_t& value);

    std::string_view part_;
    size_t at_ = 0;
    bool damaged_ = false;
};

class RecordWriter {
public:
    void Add(uint32_t id, std::string_view data = {});
    const std::string& Bytes() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// The largest record data a four-byte size can say.
inline constexpr size_t kMaxRecordData = (1u << 28) - 1;

// Appends an XLWideString.
void AppendWideString(std::string& out, std::wstring_view text);

// Reads an XLWideString at `at`, advancing it; nullopt when the data is too
// short or it holds more than `maxChars` characters. A null string (count
// 0xFFFFFFFF, as nullable strings store it) reads as empty.
std::optional<std::wstring> ReadWideString(std::string_view data, size_t& at, size_t maxChars);

}  // namespace sheet::xlsb
