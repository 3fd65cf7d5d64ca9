/*
 * Encodes and decodes the record stream of a binary workbook part. RecordReader walks a part held
 * in memory, one record per Next() call, and NextIf looks ahead one record without consuming it.
 * RecordWriter appends records to a string that Take() hands over. Both record header fields use
 * the same seven-bits-a-byte integer, written by AppendVarint and read by ReadVarint. The wide
 * string helpers write and read the XLWideString layout inside record data.
 */
#include "formats/xlsb/RecordStream.h"

#include "formats/xls/ByteOrder.h"

namespace sheet::xlsb {

using xls::AppendU16;
using xls::AppendU32;
using xls::AppendU8;
using xls::ReadU16;
using xls::ReadU32;

namespace {

// Emits low seven bits first and sets the top bit while bits remain: 300 (0x12C) becomes 0xAC,
// then 0x02. Zero still writes one byte, because the loop body runs before the test.
void AppendVarint(std::string& out, uint32_t value) {
    do {
        const uint32_t low = value & 0x7F;
        value >>= 7;
        AppendU8(out, low | (value ? 0x80 : 0));
    } while (value);
}

}  // namespace

// Ids take at most two bytes (14 bits) and sizes at most four (28 bits), which is where
// kMaxRecordData comes from.
bool RecordReader::ReadVarint(size_t maxBytes, uint32_t& value) {
    value = 0;
    for (size_t i = 0; i < maxBytes; ++i) {
        if (at_ >= part_.size()) return false;
        const uint8_t byte = static_cast<uint8_t>(part_[at_++]);
        value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80)) return true;
    }
    return false;  // a continuation bit on the last byte allowed
}

std::optional<Record> RecordReader::Next() {
    if (damaged_ || at_ >= part_.size()) return std::nullopt;
    Record record;
    uint32_t size = 0;
    // Comparing against the bytes left, not at_ + size, keeps the check free of overflow.
    if (!ReadVarint(2, record.id) || !ReadVarint(4, size) || size > part_.size() - at_) {
        damaged_ = true;
        return std::nullopt;
    }
    record.data = part_.substr(at_, size);
    at_ += size;
    return record;
}

std::optional<Record> RecordReader::NextIf(uint32_t id) {
    const size_t at = at_;
    auto record = Next();
    if (record && record->id == id) return record;
    // Rewinding lets a record of another id be read again by the caller's next Next().
    at_ = at;
    damaged_ = false;  // the caller's own Next() finds any damage again
    return std::nullopt;
}

void RecordWriter::Add(uint32_t id, std::string_view data) {
    AppendVarint(out_, id);
    AppendVarint(out_, static_cast<uint32_t>(data.size()));
    out_.append(data);
}

void AppendWideString(std::string& out, std::wstring_view text) {
    AppendU32(out, static_cast<uint32_t>(text.size()));
    for (wchar_t c : text) AppendU16(out, c);
}

std::optional<std::wstring> ReadWideString(std::string_view data, size_t& at, size_t maxChars) {
    // This check lets the subtraction below run without wrapping.
    if (at + 4 > data.size()) return std::nullopt;
    const uint32_t count = ReadU32(data, at);
    if (count == 0xFFFFFFFF) {
        at += 4;
        return std::wstring();
    }
    if (count > maxChars || count > (data.size() - at - 4) / 2) return std::nullopt;
    std::wstring text(count, L'\0');
    for (size_t i = 0; i < count; ++i) text[i] = static_cast<wchar_t>(ReadU16(data, at + 4 + 2 * i));
    // Widening to size_t before the multiply keeps large counts from wrapping in 32 bits.
    at += 4 + 2 * size_t{count};
    return text;
}

}  // namespace sheet::xlsb
