// Little-endian integers and doubles in byte buffers, as every legacy
// workbook structure stores them. Reads past the end give zero; callers
// check sizes where a short buffer means damage.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sheet::xls {

// Bytes past the end read as zero, so a read that straddles the end keeps only its in-range low
// bytes: ReadU16 at the last byte returns that byte alone.
inline uint8_t ReadU8(std::string_view b, size_t at) { return at < b.size() ? static_cast<uint8_t>(b[at]) : 0; }
inline uint16_t ReadU16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(ReadU8(b, at) | ReadU8(b, at + 1) << 8);
}
inline uint32_t ReadU32(std::string_view b, size_t at) {
    return ReadU16(b, at) | static_cast<uint32_t>(ReadU16(b, at + 2)) << 16;
}
inline uint64_t ReadU64(std::string_view b, size_t at) {
    return ReadU32(b, at) | static_cast<uint64_t>(ReadU32(b, at + 4)) << 32;
}
// Rebuilds the 64 stored bits and copies them into a double with memcpy, which keeps the bit
// pattern exactly.
inline double ReadF64(std::string_view b, size_t at) {
    const uint64_t bits = ReadU64(b, at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Overwrites bytes already in the buffer and never grows it, so at + 1 must lie inside the buffer.
// It is used to fill in fields at fixed offsets.
inline void PutU16(std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}
inline void PutU32(std::string& b, size_t at, uint32_t v) {
    PutU16(b, at, v & 0xFFFF);
    PutU16(b, at + 2, v >> 16);
}

inline void AppendU8(std::string& b, uint32_t v) { b.push_back(static_cast<char>(v & 0xFF)); }
// Low byte first: 0x1234 appends 0x34, then 0x12. The wider writers likewise put the low half
// first.
inline void AppendU16(std::string& b, uint32_t v) {
    AppendU8(b, v);
    AppendU8(b, v >> 8);
}
inline void AppendU32(std::string& b, uint32_t v) {
    AppendU16(b, v & 0xFFFF);
    AppendU16(b, v >> 16);
}
inline void AppendF64(std::string& b, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendU32(b, static_cast<uint32_t>(bits));
    AppendU32(b, static_cast<uint32_t>(bits >> 32));
}

}  // namespace sheet::xls
