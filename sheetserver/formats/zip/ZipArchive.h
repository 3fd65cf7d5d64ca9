// Reading a zip archive held in memory: its central directory, and each
// entry's stored bytes or inflated content.
//
// Only what packages use is accepted: stored and deflated entries, no
// encryption, no ZIP64 extensions. Every size and offset is checked against
// the archive, and inflation stops at the entry's declared size, so a
// damaged or hostile archive fails with an error rather than crashing or
// filling memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::zip {

enum : uint16_t { kMethodStored = 0, kMethodDeflated = 8 };
enum : uint16_t { kFlagEncrypted = 1, kFlagDataDescriptor = 8, kFlagUtf8Name = 0x800 };

struct ZipEntry {
    std::string name;  // as stored: the path inside the archive
    uint16_t flags = 0;
    uint16_t method = kMethodStored;
    uint16_t dosTime = 0;
    uint16_t dosDate = 0;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t externalAttributes = 0;
    size_t dataOffset = 0;  // where the stored bytes start in the archive
};

class ZipArchive {
public:
    // Entries larger than this when inflated are refused.
    static constexpr uint32_t kMaxEntrySize = 256u << 20;

    // Reads the central directory of `bytes`, which must outlive the object.
    bool Open(std::string_view bytes, std::string& error);

    const std::vector<ZipEntry>& Entries() const { return entries_; }

    // The entry of that name, letter case ignored (package part names are
    // case-insensitive); null when there is none.
    const ZipEntry* Find(std::string_view name) const;

    // The entry's bytes as stored (compressed for a deflated entry).
    std::string_view StoredBytes(const ZipEntry& entry) const;

    // The entry's content, inflated and checked against its CRC.
    bool Extract(const ZipEntry& entry, std::string& out, std::string& error) const;

private:
    bool ReadEntry(size_t& offset, size_t directoryEnd, ZipEntry& entry, std::string& error) const;

    std::string_view bytes_;
    std::vector<ZipEntry> entries_;
};

// True for names that are equal ignoring ASCII letter case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace sheet::zip
