// Record layouts of the zip format shared by the reader and the writer:
// signatures, fixed sizes and little-endian field access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sheet::zip {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kDirectoryHeaderSignature = 0x02014b50;
constexpr uint32_t kEndRecordSignature = 0x06054b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;

constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kDirectoryHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kZip64LocatorSize = 20;

// Where a local header holds the entry's compressed size.
constexpr size_t kLocalCompressedSizeOffset = 18;

// Deflate cannot expand data by more than about 1032 to 1; a larger
// declared size is a lie.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Callers check bounds first.
inline uint16_t Read16(std::string_view bytes, size_t at) {
    auto b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint16_t(b[0] | (b[1] << 8));
}

inline uint32_t Read32(std::string_view bytes, size_t at) {
    auto b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

inline void Write32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

inline void Append16(std::string& out, uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

inline void Append32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace sheet::zip
