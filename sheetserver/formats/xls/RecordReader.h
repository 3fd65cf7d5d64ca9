// Walks the records of a BIFF workbook stream, and reads data that
// continues across CONTINUE records (the shared string table).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xls {

struct BiffRecord {
    uint16_t id = 0;
    std::string_view data;
    size_t offset = 0;  // of the record header in the stream
};

class RecordReader {
public:
    RecordReader(std::string_view stream, size_t offset) : stream_(stream), at_(offset) {}

    // The next record; nullopt at the end of the stream or when a record's
    // length runs past it (then Damaged() is true).
    std::optional<BiffRecord> Next();
    // The next record when it has this id and is whole; else nullopt, and
    // nothing is consumed.
    std::optional<BiffRecord> NextIf(uint16_t id);
    bool Damaged() const { return damaged_; }

private:
    // The next record's id without consuming it; 0 at the end.
    uint16_t PeekId() const;

    std::string_view stream_;
    size_t at_;
    bool damaged_ = false;
};

// A record's data followed by its CONTINUE records' data. A string's
// characters that run into the next record resume after one option byte
// there, which says whether they continue as 8 or 16 bits.
class ContinuedData {
public:
    void Add(std::string_view segment) { segments_.push_back(segment); }

    bool ReadU8(uint8_t& value);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool Skip(size_t count);
    // A whole BIFF8 string with a 16-bit length, rich-text runs and
    // extended data skipped. Longer strings than maxLength are refused.
    bool ReadString(std::wstring& text, size_t maxLength);

private:
    bool AtSegmentEnd() const { return offset_ >= segments_[segment_].size(); }
    bool NextSegment();

    std::vector<std::string_view> segments_;
    size_t segment_ = 0;
    size_t offset_ = 0;
};

}  // namespace sheet::xls
