/*
 * Reads and writes compound documents, the sector-based container that holds legacy workbook
 * streams. Open checks the header, gathers the allocation table (FAT) from the header and the
 * DIFAT sectors, reads the directory and loads the small-sector table and stream into members.
 * ReadChain, ReadMiniChain, Find and ReadStream then rely on those members. WriteCompoundFile
 * builds a new file with 512-byte sectors, laid out as stream data, directory, FAT, then DIFAT.
 */
#include "formats/xls/CompoundFile.h"

#include "formats/xls/ByteOrder.h"

#include <algorithm>
#include <cwctype>

namespace sheet::xls {

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t kHeaderSize = 512;
constexpr size_t kHeaderDifatSlots = 109;
constexpr size_t kDirectoryEntrySize = 128;
// Values that a FAT slot can hold instead of a next-sector number: a free sector, the end of a
// chain, a sector of the FAT itself, and a DIFAT sector.
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// Small streams live in 64-byte sectors inside the root entry's stream. The writer uses this
// constant as the cutoff, while the reader takes the cutoff from the header.
constexpr size_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;

enum EntryType : uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// Compares character by character through towupper, so a lookup of "WORKBOOK" finds "Workbook".
// Names of different lengths never match.
bool SameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(x) == std::towupper(y);
           });
}

}  // namespace

bool CompoundFile::Open(std::string_view bytes, std::string& error) {
    bytes_ = bytes;
    const bool signed_ = bytes.size() >= kHeaderSize &&
                         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin(),
                                    [](unsigned char want, char got) { return want == static_cast<unsigned char>(got); });
    if (!signed_) {
        error = "the file is not a compound document (no legacy workbook signature)";
        return false;
    }
    // A shift of 9 gives 512-byte sectors and a shift of 12 gives 4096-byte sectors; any other
    // value is rejected.
    const uint16_t sectorShift = ReadU16(bytes, 30);
    if (sectorShift != 9 && sectorShift != 12) {
        error = "the compound document has an invalid sector size";
        return false;
    }
    sectorSize_ = size_t{1} << sectorShift;
    if (bytes.size() < sectorSize_) {
        error = "the compound document is truncated";
        return false;
    }
    // The header fills the first sector-sized slot, so sector n starts at (n + 1) * sectorSize_.
    // With 512-byte sectors, a 5120-byte file has 9 sectors; a partial sector at the end is not
    // counted.
    sectorCount_ = (bytes.size() - sectorSize_) / sectorSize_;
    const uint32_t fatSectors = ReadU32(bytes, 44);
    const uint32_t firstDirectory = ReadU32(bytes, 48);
    miniCutoff_ = ReadU32(bytes, 56);
    const uint32_t firstMiniFat = ReadU32(bytes, 60);
    const uint32_t miniFatSectors = ReadU32(bytes, 64);
    uint32_t difat = ReadU32(bytes, 68);
    if (fatSectors > sectorCount_ || miniFatSectors > sectorCount_) {
        error = "the compound document's allocation table is larger than the file";
        return false;
    }

    // The allocation table's own sectors: 109 in the header, the rest in a
    // chain of DIFAT sectors.
    std::vector<uint32_t> fatSectorList;
    for (size_t i = 0; i < kHeaderDifatSlots && fatSectorList.size() < fatSectors; ++i)
        fatSectorList.push_back(ReadU32(bytes, 76 + 4 * i));
    // Each DIFAT sector lists sectorSize_ / 4 - 1 FAT sectors (127 with 512-byte sectors) and ends
    // with the number of the next DIFAT sector.
    const size_t perDifat = sectorSize_ / 4 - 1;
    for (size_t guard = 0; fatSectorList.size() < fatSectors; ++guard) {
        // The guard counter stops a DIFAT chain that loops back on itself once it has taken more
        // steps than the file has sectors.
        if (difat >= sectorCount_ || guard > sectorCount_) {
            error = "the compound document's allocation table list is damaged";
            return false;
        }
        const size_t offset = (size_t{difat} + 1) * sectorSize_;
        for (size_t i = 0; i < perDifat && fatSectorList.size() < fatSectors; ++i)
            fatSectorList.push_back(ReadU32(bytes, offset + 4 * i));
        difat = ReadU32(bytes, offset + 4 * perDifat);
    }
    fat_.clear();
    fat_.reserve(size_t{fatSectors} * (sectorSize_ / 4));
    for (uint32_t sector : fatSectorList) {
        if (sector >= sectorCount_) {
            error = "the compound document's allocation table points outside the file";
            return false;
        }
        const size_t offset = (size_t{sector} + 1) * sectorSize_;
        for (size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(ReadU32(bytes, offset + 4 * i));
    }

    std::string directory;
    // UINT64_MAX tells ReadChain to follow the directory chain to its end-of-chain mark, because
    // no directory size is read from the header.
    if (!ReadChain(firstDirectory, UINT64_MAX, directory, error)) return false;
    entries_.clear();
    names_.clear();
    // Each 128-byte entry holds the UTF-16 name at offset 0, its byte length at 64, the type at
    // 66, the first sector at 116 and the size at 120. A trailing partial entry is ignored.
    for (size_t offset = 0; offset + kDirectoryEntrySize <= directory.size(); offset += kDirectoryEntrySize) {
        Entry entry;
        entry.type = static_cast<uint8_t>(directory[offset + 66]);
        // The length counts the terminator's bytes and is capped at the 64-byte field. Reading
        // also stops at the first zero unit.
        const size_t nameBytes = std::min<size_t>(ReadU16(directory, offset + 64), 64);
        for (size_t i = 0; i + 1 < nameBytes; i += 2) {
            const wchar_t c = ReadU16(directory, offset + i);
            if (c == 0) break;
            entry.name.push_back(c);
        }
        entry.start = ReadU32(directory, offset + 116);
        // With 512-byte sectors only the low 32 bits of the size are taken; with 4096-byte sectors
        // all 64 bits are.
        entry.size = sectorSize_ == 512 ? ReadU32(directory, offset + 120) : ReadU64(directory, offset + 120);
        // Unused slots are dropped, so positions in entries_ need not match directory indices.
        // Lookups go by name, not by the tree links.
        if (entry.type == kUnused) continue;
        if (entry.type != kStorage && entry.type != kStream && entry.type != kRoot) {
            error = "the compound document's directory is damaged";
            return false;
        }
        if (entry.type != kRoot) names_.push_back(entry.name);
        entries_.push_back(std::move(entry));
    }
    // The root must be the first entry that is kept, because its start and size locate the
    // small-sector stream.
    if (entries_.empty() || entries_.front().type != kRoot) {
        error = "the compound document has no root entry";
        return false;
    }

    miniFat_.clear();
    miniStream_.clear();
    if (miniFatSectors > 0) {
        std::string table;
        if (!ReadChain(firstMiniFat, uint64_t{miniFatSectors} * sectorSize_, table, error)) return false;
        for (size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(ReadU32(table, i));
        const Entry& root = entries_.front();
        if (root.start != kEndOfChain && !ReadChain(root.start, root.size, miniStream_, error)) return false;
    }
    return true;
}

bool CompoundFile::ReadChain(uint32_t start, uint64_t size, std::string& out, std::string& error) const {
    out.clear();
    const bool bounded = size != UINT64_MAX;
    // Checks the declared size against the file's capacity first, so reserve is never asked for
    // more than the file's sectors hold.
    if (bounded && size > uint64_t{sectorCount_} * sectorSize_) {
        error = "a stream of the compound document is larger than the file";
        return false;
    }
    if (bounded) out.reserve(static_cast<size_t>(size));
    uint32_t sector = start;
    for (size_t steps = 0; sector != kEndOfChain; ++steps) {
        if (bounded && out.size() >= size) break;
        // Requiring sector < sectorCount_ places the whole sector inside the file, and the step
        // count stops a chain that loops.
        if (sector >= sectorCount_ || sector >= fat_.size() || steps > sectorCount_) {
            error = "a sector chain of the compound document is damaged";
            return false;
        }
        out.append(bytes_.substr((size_t{sector} + 1) * sectorSize_, sectorSize_));
        sector = fat_[sector];
        if (sector == kFreeSector || sector == kFatSector || sector == kDifatSector) {
            error = "a sector chain of the compound document runs into unallocated space";
            return false;
        }
    }
    if (bounded) {
        // For example, a 1000-byte stream with 512-byte sectors reads two sectors (1024 bytes) and
        // is cut to 1000. A chain that ends after one sector fails here.
        if (out.size() < size) {
            error = "a stream of the compound document is shorter than its directory entry says";
            return false;
        }
        out.resize(static_cast<size_t>(size));
    }
    return true;
}

bool CompoundFile::ReadMiniChain(uint32_t start, uint64_t size, std::string& out, std::string& error) const {
    out.clear();
    if (size > miniStream_.size()) {
        error = "a small stream of the compound document is larger than its container";
        return false;
    }
    uint32_t sector = start;
    const size_t miniCount = miniStream_.size() / kMiniSectorSize;
    // The loop ends when the size is reached, not at an end mark. An end mark met too early is out
    // of range and fails the check.
    for (size_t steps = 0; out.size() < size; ++steps) {
        if (sector >= miniCount || sector >= miniFat_.size() || steps > miniCount) {
            error = "a small-sector chain of the compound document is damaged";
            return false;
        }
        out.append(miniStream_, size_t{sector} * kMiniSectorSize, kMiniSectorSize);
        sector = miniFat_[sector];
    }
    out.resize(static_cast<size_t>(size));
    return true;
}

const CompoundFile::Entry* CompoundFile::Find(std::wstring_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.type != kRoot && SameName(entry.name, name)) return &entry;
    }
    return nullptr;
}

bool CompoundFile::HasEntry(std::wstring_view name) const { return Find(name) != nullptr; }

bool CompoundFile::ReadStream(std::wstring_view name, size_t maxBytes, std::string& content,
                              std::string& error) const {
    const Entry* entry = Find(name);
    if (!entry || entry->type != kStream) {
        error = "the compound document holds no workbook stream";
        return false;
    }
    if (entry->size > maxBytes) {
        error = "the workbook stream is larger than this application reads";
        return false;
    }
    // Streams smaller than the header's cutoff live in small sectors. With a cutoff of 4096, a
    // 4095-byte stream is read from the small-sector stream and a 4096-byte stream from ordinary
    // sectors.
    return entry->size < miniCutoff_ ? ReadMiniChain(entry->start, entry->size, content, error)
                                     : ReadChain(entry->start, entry->size, content, error);
}

namespace {

// Directory entries are found through a binary tree ordered by name length,
// then by the names in upper case.
bool NameBefore(std::wstring_view a, std::wstring_view b) {
    // Length decides first, so "Book" sorts before "Workbook" whatever the letters.
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        const wchar_t x = static_cast<wchar_t>(std::towupper(a[i])), y = static_cast<wchar_t>(std::towupper(b[i]));
        if (x != y) return x < y;
    }
    return false;
}

struct TreeLinks {
    uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
};

// Links the entries order[first, last) into a balanced tree; returns its root.
uint32_t LinkTree(const std::vector<uint32_t>& order, size_t first, size_t last, std::vector<TreeLinks>& links) {
    if (first >= last) return kNoStream;
    // Taking the middle element as the root keeps the two halves within one entry of each other in
    // size: order [a, b, c] gives b, with a to its left and c to its right.
    const size_t middle = first + (last - first) / 2;
    const uint32_t node = order[middle];
    links[node].left = LinkTree(order, first, middle, links);
    links[node].right = LinkTree(order, middle + 1, last, links);
    return node;
}

}  // namespace

std::string WriteCompoundFile(std::span<const CompoundStream> streams) {
    constexpr size_t kSector = 512;
    // Four 128-byte directory entries fit in one sector. A FAT sector maps 128 sectors, and a
    // DIFAT sector lists 127 FAT sectors plus a link to the next one.
    constexpr size_t kPerFat = kSector / 4;
    constexpr size_t kPerDifat = kPerFat - 1;
    constexpr size_t kEntriesPerSector = kSector / kDirectoryEntrySize;
    // Streams below the cutoff would belong in the small-sector stream; a
    // stream padded to the cutoff is kept in ordinary sectors. Readers take
    // a stream's content from its own structure, so the padding is inert.
    std::vector<std::string> contents;
    std::vector<size_t> firstSector;
    size_t streamSectors = 0;
    for (const CompoundStream& stream : streams) {
        std::string content(stream.content);
        // Each stream therefore takes at least 8 sectors. firstSector counts from 0, because the
        // streams are laid out back to back from the first sector.
        if (content.size() < kMiniStreamCutoff) content.resize(kMiniStreamCutoff, '\0');
        firstSector.push_back(streamSectors);
        streamSectors += (content.size() + kSector - 1) / kSector;
        contents.push_back(std::move(content));
    }
    const size_t entryCount = streams.size() + 1;
    // The root takes one entry, so two streams make three entries, which fit in one directory
    // sector.
    const size_t directorySectors = (entryCount + kEntriesPerSector - 1) / kEntriesPerSector;

    // Grows the FAT one sector at a time until it can map every sector, including its own sectors
    // and the DIFAT's. For example, a 10000-byte stream takes 20 sectors; with one directory and
    // one FAT sector that makes 22, which one FAT sector maps.
    size_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > kHeaderDifatSlots ? (fatSectors - kHeaderDifatSlots + kPerDifat - 1) / kPerDifat : 0;
        const size_t total = streamSectors + directorySectors + fatSectors + difatSectors;
        if (total <= fatSectors * kPerFat) break;
        ++fatSectors;
    }
    const uint32_t directorySector = static_cast<uint32_t>(streamSectors);
    const uint32_t firstFat = static_cast<uint32_t>(directorySector + directorySectors);
    const uint32_t firstDifat = static_cast<uint32_t>(firstFat + fatSectors);

    std::string out(kHeaderSize, '\0');
    std::copy(std::begin(kSignature), std::end(kSignature), out.begin());
    PutU16(out, 24, 0x003E);
    PutU16(out, 26, 3);
    PutU16(out, 28, 0xFFFE);
    PutU16(out, 30, 9);
    PutU16(out, 32, 6);
    PutU32(out, 44, static_cast<uint32_t>(fatSectors));
    PutU32(out, 48, directorySector);
    PutU32(out, 56, kMiniStreamCutoff);
    // No small-sector table is written, so its count at offset 64 stays zero. Offsets 68 and 72
    // locate the DIFAT chain when there is one.
    PutU32(out, 60, kEndOfChain);
    PutU32(out, 68, difatSectors ? firstDifat : kEndOfChain);
    PutU32(out, 72, static_cast<uint32_t>(difatSectors));
    for (size_t i = 0; i < kHeaderDifatSlots; ++i)
        PutU32(out, 76 + 4 * i, i < fatSectors ? static_cast<uint32_t>(firstFat + i) : kFreeSector);

    for (std::string& content : contents) {
        content.resize((content.size() + kSector - 1) / kSector * kSector, '\0');
        out += content;
    }

    // Entry 0 is the root; stream i is entry i + 1.
    std::vector<uint32_t> order(streams.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i + 1);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return NameBefore(streams[a - 1].name, streams[b - 1].name); });
    std::vector<TreeLinks> links(entryCount);
    links[0].child = LinkTree(order, 0, order.size(), links);

    std::string directory(directorySectors * kSector, '\0');
    auto putEntry = [&](size_t index, std::wstring_view name, EntryType type, uint32_t start, uint32_t size) {
        const size_t base = index * kDirectoryEntrySize;
        for (size_t i = 0; i < name.size() && i < 31; ++i) PutU16(directory, base + 2 * i, name[i]);
        // Names are cut to 31 characters so that a zero terminator always fits in the 64-byte
        // field. The stored length counts the terminator, so "Root Entry" gives 22.
        PutU16(directory, base + 64, static_cast<uint16_t>((std::min<size_t>(name.size(), 31) + 1) * 2));
        directory[base + 66] = static_cast<char>(type);
        directory[base + 67] = 1;  // black
        PutU32(directory, base + 68, links[index].left);
        PutU32(directory, base + 72, links[index].right);
        PutU32(directory, base + 76, links[index].child);
        PutU32(directory, base + 116, start);
        PutU32(directory, base + 120, size);
    };
    putEntry(0, L"Root Entry", kRoot, kEndOfChain, 0);
    for (size_t i = 0; i < streams.size(); ++i)
        putEntry(i + 1, streams[i].name, kStream, static_cast<uint32_t>(firstSector[i]),
                 static_cast<uint32_t>(std::max<size_t>(streams[i].content.size(), kMiniStreamCutoff)));
    for (size_t i = entryCount; i < directorySectors * kEntriesPerSector; ++i) {
        PutU32(directory, i * kDirectoryEntrySize + 68, kNoStream);
        PutU32(directory, i * kDirectoryEntrySize + 72, kNoStream);
        PutU32(directory, i * kDirectoryEntrySize + 76, kNoStream);
    }
    out += directory;

    std::vector<uint32_t> fat(fatSectors * kPerFat, kFreeSector);
    // Each stream's sectors are consecutive, so each FAT slot points to the next sector and the
    // stream's last sector ends the chain.
    for (size_t s = 0; s < streams.size(); ++s) {
        const size_t end = s + 1 < streams.size() ? firstSector[s + 1] : streamSectors;
        for (size_t i = firstSector[s]; i < end; ++i) fat[i] = i + 1 < end ? static_cast<uint32_t>(i + 1) : kEndOfChain;
    }
    for (size_t i = 0; i < directorySectors; ++i)
        fat[directorySector + i] = i + 1 < directorySectors ? static_cast<uint32_t>(directorySector + i + 1) : kEndOfChain;
    for (size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
    for (size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;
    std::string fatBytes(fat.size() * 4, '\0');
    for (size_t i = 0; i < fat.size(); ++i) PutU32(fatBytes, 4 * i, fat[i]);
    out += fatBytes;

    // Each DIFAT sector lists the FAT sectors that come after the 109 in the header, 127 at a
    // time, and ends with the next DIFAT sector's number.
    for (size_t d = 0; d < difatSectors; ++d) {
        std::string sector(kSector, '\0');
        for (size_t i = 0; i < kPerDifat; ++i) {
            const size_t fatIndex = kHeaderDifatSlots + d * kPerDifat + i;
            PutU32(sector, 4 * i, fatIndex < fatSectors ? static_cast<uint32_t>(firstFat + fatIndex) : kFreeSector);
        }
        PutU32(sector, 4 * kPerDifat, d + 1 < difatSectors ? static_cast<uint32_t>(firstDifat + d + 1) : kEndOfChain);
        out += sector;
    }
    return out;
}

}  // namespace sheet::xls
