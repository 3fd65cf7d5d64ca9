/*
 * Splits a BIFF stream into records and reads values that run across a record and its continuation
 * segments. RecordReader walks the stream from at_: each record is a 16-bit id and a 16-bit length
 * followed by that many bytes. ContinuedData reads little-endian values one byte at a time from
 * segments_, moving to the next segment when the current one is used up, so a value may straddle
 * two segments.
 */
#include "formats/xls/RecordReader.h"

#include "formats/xls/ByteOrder.h"

namespace sheet::xls {

std::optional<BiffRecord> RecordReader::Next() {
    // Fewer than 4 bytes left ends the records without marking damage; only a length that overruns
    // the stream sets damaged_, and at_ then stays on the failed header.
    if (at_ + 4 > stream_.size()) return std::nullopt;
    BiffRecord record;
    record.offset = at_;
    record.id = xls::ReadU16(stream_, at_);
    const size_t length = xls::ReadU16(stream_, at_ + 2);
    if (at_ + 4 + length > stream_.size()) {
        damaged_ = true;
        return std::nullopt;
    }
    record.data = stream_.substr(at_ + 4, length);
    at_ += 4 + length;
    return record;
}

// Returns 0 when no full header remains, and never moves at_.
uint16_t RecordReader::PeekId() const { return at_ + 4 <= stream_.size() ? xls::ReadU16(stream_, at_) : 0; }

// Consumes the next record only when its id matches, so callers can take optional records in
// order.
std::optional<BiffRecord> RecordReader::NextIf(uint16_t id) {
    if (PeekId() != id) return std::nullopt;
    return Next();
}

// Skips used-up segments, empty ones included. Returns false when the last segment is used up,
// leaving segment_ on it.
bool ContinuedData::NextSegment() {
    while (segment_ < segments_.size() && AtSegmentEnd()) {
        if (segment_ + 1 >= segments_.size()) return false;
        ++segment_;
        offset_ = 0;
    }
    return segment_ < segments_.size();
}

bool ContinuedData::ReadU8(uint8_t& value) {
    if (segments_.empty() || (AtSegmentEnd() && !NextSegment())) return false;
    value = static_cast<uint8_t>(segments_[segment_][offset_++]);
    return true;
}

bool ContinuedData::ReadU16(uint16_t& value) {
    uint8_t low = 0, high = 0;
    if (!ReadU8(low) || !ReadU8(high)) return false;
    // Low byte first: 0x34 then 0x12 give 0x1234.
    value = static_cast<uint16_t>(low | high << 8);
    return true;
}

bool ContinuedData::ReadU32(uint32_t& value) {
    uint16_t low = 0, high = 0;
    if (!ReadU16(low) || !ReadU16(high)) return false;
    value = low | static_cast<uint32_t>(high) << 16;
    return true;
}

bool ContinuedData::Skip(size_t count) {
    uint8_t ignored;
    for (size_t i = 0; i < count; ++i)
        if (!ReadU8(ignored)) return false;
    return true;
}

// Layout: 16-bit character count, an options byte, a 16-bit run count if bit 0x08 is set and a
// 32-bit extended size if bit 0x04 is; bit 0x01 selects 16-bit characters. When the characters
// cross into a new segment, that segment's first byte restates the width, so the width can change
// partway through. The data after the characters, 4 bytes per run plus the extended size, is
// skipped.
bool ContinuedData::ReadString(std::wstring& text, size_t maxLength) {
    uint16_t count = 0;
    uint8_t options = 0;
    // A count above maxLength fails before any space is reserved.
    if (!ReadU16(count) || !ReadU8(options) || count > maxLength) return false;
    uint16_t runs = 0;
    uint32_t extended = 0;
    if ((options & 0x08) && !ReadU16(runs)) return false;
    if ((options & 0x04) && !ReadU32(extended)) return false;
    bool wide = (options & 0x01) != 0;
    text.clear();
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (segments_.empty()) return false;
        if (AtSegmentEnd()) {
            if (!NextSegment()) return false;
            uint8_t continued = 0;
            if (!ReadU8(continued)) return false;
            wide = (continued & 0x01) != 0;
        }
        if (wide) {
            uint16_t c = 0;
            if (!ReadU16(c)) return false;
            text.push_back(static_cast<wchar_t>(c));
        } else {
            uint8_t c = 0;
            if (!ReadU8(c)) return false;
            text.push_back(static_cast<wchar_t>(c));
        }
    }
    return Skip(size_t{runs} * 4) && Skip(extended);
}

}  // namespace sheet::xls
