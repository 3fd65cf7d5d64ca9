/*
 * Parses an in-memory zip archive into a list of entries and inflates single entries on demand.
 * Open must run first: it keeps a view of `bytes` that Find, StoredBytes and Extract read later,
 * and it fills the entries from the end record and the central directory. ReadEntry moves an
 * offset through the directory one header at a time. It checks every size and offset against the
 * archive and rejects unsupported features. A failed Open leaves no entries, and Extract checks
 * each entry's size and CRC before handing out its content.
 */
#include "formats/zip/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "formats/zip/ZipFormat.h"

namespace sheet::zip {
namespace {

// The end-of-central-directory record, possibly followed by a comment of up
// to 64 KB: search backwards for its signature.
bool FindEndRecord(std::string_view bytes, size_t& at) {
    // The record can start at most its own size plus the longest comment (0xFFFF) before the end.
    // The loop tries the last possible start first; for a 100-byte file that is 78, down to 0.
    if (bytes.size() < kEndRecordSize) return false;
    size_t lowest = bytes.size() > kEndRecordSize + 0xFFFF ? bytes.size() - kEndRecordSize - 0xFFFF : 0;
    for (size_t i = bytes.size() - kEndRecordSize + 1; i-- > lowest;) {
        if (Read32(bytes, i) != kEndRecordSignature) continue;
        // The comment must run exactly to the end of the archive.
        if (i + kEndRecordSize + Read16(bytes, i + 20) == bytes.size()) {
            at = i;
            return true;
        }
    }
    return false;
}

}  // namespace

// Only ASCII letters are folded, so bytes outside A to Z must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool ZipArchive::Open(std::string_view bytes, std::string& error) {
    bytes_ = bytes;
    entries_.clear();
    size_t end = 0;
    if (!FindEndRecord(bytes, end)) {
        error = "not a zip archive (no end of central directory)";
        return false;
    }
    // A ZIP64 locator would sit directly before the end record.
    if (end >= kZip64LocatorSize && Read32(bytes, end - kZip64LocatorSize) == kZip64LocatorSignature) {
        error = "ZIP64 archives are not supported";
        return false;
    }
    uint16_t disk = Read16(bytes, end + 4), directoryDisk = Read16(bytes, end + 6);
    uint16_t countHere = Read16(bytes, end + 8), count = Read16(bytes, end + 10);
    uint32_t directorySize = Read32(bytes, end + 12), directoryOffset = Read32(bytes, end + 16);
    // All-ones values in these fields mean that the real values live in ZIP64 records.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        error = "ZIP64 archives are not supported";
        return false;
    }
    if (disk != 0 || directoryDisk != 0 || countHere != count) {
        error = "multi-volume zip archives are not supported";
        return false;
    }
    // The offset is widened before the addition, and the directory must end before the end record
    // does.
    if (size_t(directoryOffset) + directorySize > end) {
        error = "the zip archive is truncated or damaged (central directory out of bounds)";
        return false;
    }
    size_t offset = directoryOffset, directoryEnd = size_t(directoryOffset) + directorySize;
    entries_.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        ZipEntry entry;
        if (!ReadEntry(offset, directoryEnd, entry, error)) {
            entries_.clear();
            return false;
        }
        // Duplicates are found through Find, so two names that differ only in case also fail. Each
        // check scans the entries read so far.
        if (Find(entry.name)) {
            error = "the zip archive holds \"" + entry.name + "\" twice";
            entries_.clear();
            return false;
        }
        entries_.push_back(std::move(entry));
    }
    return true;
}

// Advances `offset` past one central directory header. It checks the bounds before it reads any
// field.
bool ZipArchive::ReadEntry(size_t& offset, size_t directoryEnd, ZipEntry& entry, std::string& error) const {
    auto damaged = [&](const char* what) {
        error = std::string("the zip archive is truncated or damaged (") + what + ")";
        return false;
    };
    if (offset + kDirectoryHeaderSize > directoryEnd || Read32(bytes_, offset) != kDirectoryHeaderSignature)
        return damaged("bad central directory entry");
    entry.flags = Read16(bytes_, offset + 8);
    entry.method = Read16(bytes_, offset + 10);
    entry.dosTime = Read16(bytes_, offset + 12);
    entry.dosDate = Read16(bytes_, offset + 14);
    entry.crc32 = Read32(bytes_, offset + 16);
    entry.compressedSize = Read32(bytes_, offset + 20);
    entry.uncompressedSize = Read32(bytes_, offset + 24);
    uint16_t nameLength = Read16(bytes_, offset + 28);
    uint16_t extraLength = Read16(bytes_, offset + 30);
    uint16_t commentLength = Read16(bytes_, offset + 32);
    entry.externalAttributes = Read32(bytes_, offset + 38);
    uint32_t localOffset = Read32(bytes_, offset + 42);
    // Each of the three lengths is at most 0xFFFF. For example, a header at 1000 with a 10-byte
    // name and no extra field or comment gives next = 1056.
    size_t next = offset + kDirectoryHeaderSize + nameLength + extraLength + commentLength;
    if (next > directoryEnd) return damaged("central directory entry out of bounds");
    entry.name.assign(bytes_.substr(offset + kDirectoryHeaderSize, nameLength));
    offset = next;

    if (entry.compressedSize == 0xFFFFFFFF || entry.uncompressedSize == 0xFFFFFFFF ||
        localOffset == 0xFFFFFFFF) {
        error = "ZIP64 archives are not supported";
        return false;
    }
    if (entry.flags & kFlagEncrypted) {
        error = "encrypted zip entries are not supported (" + entry.name + ")";
        return false;
    }
    if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
        error = "zip compression method " + std::to_string(entry.method) + " is not supported (" + entry.name + ")";
        return false;
    }
    // A stored entry's bytes are its content, so its two sizes must match.
    if (entry.method == kMethodStored && entry.compressedSize != entry.uncompressedSize)
        return damaged("stored entry with two sizes");
    if (size_t(localOffset) + kLocalHeaderSize > bytes_.size() ||
        Read32(bytes_, localOffset) != kLocalHeaderSignature)
        return damaged("bad local header");
    // The local header's own name and extra lengths, at offsets 26 and 28, decide where the data
    // starts; they may differ from the central directory's.
    size_t dataOffset = size_t(localOffset) + kLocalHeaderSize + Read16(bytes_, localOffset + 26) +
                        Read16(bytes_, localOffset + 28);
    // This check is what lets StoredBytes slice the archive without further checks.
    if (dataOffset + entry.compressedSize > bytes_.size()) return damaged("entry data out of bounds");
    entry.dataOffset = dataOffset;
    return true;
}

const ZipEntry* ZipArchive::Find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (SameName(entry.name, name)) return &entry;
    return nullptr;
}

std::string_view ZipArchive::StoredBytes(const ZipEntry& entry) const {
    return bytes_.substr(entry.dataOffset, entry.compressedSize);
}

bool ZipArchive::Extract(const ZipEntry& entry, std::string& out, std::string& error) const {
    // The cap is checked before any memory is allocated for the content.
    if (entry.uncompressedSize > kMaxEntrySize) {
        error = "the entry " + entry.name + " is too large (" + std::to_string(entry.uncompressedSize) + " bytes)";
        return false;
    }
    std::string_view stored = StoredBytes(entry);
    // For example, 10 compressed bytes may declare at most 10 × 1032 + 1024 = 11344 bytes.
    if (entry.method == kMethodDeflated && entry.uncompressedSize > stored.size() * kMaxDeflateRatio + 1024) {
        error = "the entry " + entry.name + " declares a size its compressed data cannot hold";
        return false;
    }
    std::string content;
    if (entry.method == kMethodStored) {
        content.assign(stored);
    } else {
        // One byte more than declared: producing it proves the declared size
        // is a lie, and inflation stops there.
        content.resize(size_t(entry.uncompressedSize) + 1);
        z_stream stream{};
        // Negative window bits select raw deflate without a zlib header, which is how zip stores
        // data.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            error = "cannot start inflating " + entry.name;
            return false;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
        stream.avail_in = uInt(stored.size());
        stream.next_out = reinterpret_cast<Bytef*>(content.data());
        stream.avail_out = uInt(content.size());
        // The whole input and output buffer are given at once, so one call with Z_FINISH either
        // completes or fails.
        int status = inflate(&stream, Z_FINISH);
        size_t produced = stream.total_out;
        // The stream is released before the checks, so no failure path leaks it.
        inflateEnd(&stream);
        // Exceeding the declared size is only possible through the extra byte.
        if (produced > entry.uncompressedSize) {
            error = "the entry " + entry.name + " inflates to more than its declared size";
            return false;
        }
        if (status != Z_STREAM_END || produced != entry.uncompressedSize) {
            error = "the entry " + entry.name + " is damaged (its compressed data is incomplete or invalid)";
            return false;
        }
        content.resize(produced);
    }
    // The CRC covers the final content for both stored and deflated entries.
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())));
    if (crc != entry.crc32) {
        error = "the entry " + entry.name + " is damaged (checksum mismatch)";
        return false;
    }
    // `out` is changed only on success.
    out = std::move(content);
    return true;
}

}  // namespace sheet::zip
