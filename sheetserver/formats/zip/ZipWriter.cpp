#include "formats/zip/ZipWriter.h"

#include <zlib.h>

#include <ctime>

#include "formats/zip/ZipFormat.h"

namespace sheet::zip {
namespace {

constexpr size_t kFastCompressionFrom = 1u << 20;

}  // namespace

void CurrentDosDateTime(uint16_t& dosDate, uint16_t& dosTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    int year = local.tm_year + 1900;
    if (year < 1980) year = 1980;
    dosDate = uint16_t(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    dosTime = uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

// The fields that a local header and its central directory header share,
// from the flags to the name length.
void ZipWriter::AppendSharedHeaderFields(const ZipEntry& entry) {
    Append16(out_, entry.flags);
    Append16(out_, entry.method);
    Append16(out_, entry.dosTime);
    Append16(out_, entry.dosDate);
    Append32(out_, entry.crc32);
    Append32(out_, entry.compressedSize);
    Append32(out_, entry.uncompressedSize);
    Append16(out_, uint16_t(entry.name.size()));
}

void ZipWriter::AppendEntry(ZipEntry entry, std::string_view storedBytes) {
    // Sizes go into the local header, so no data descriptor follows.
    entry.flags &= uint16_t(~kFlagDataDescriptor);
    uint64_t headerOffset = out_.size();
    Append32(out_, kLocalHeaderSignature);
    Append16(out_, 20);  // version needed: deflate
    AppendSharedHeaderFields(entry);
    Append16(out_, 0);  // no extra field
    out_.append(entry.name);
    out_.append(storedBytes);
    written_.emplace_back(std::move(entry), headerOffset);
}

void ZipWriter::AddStored(const ZipEntry& entry, std::string_view storedBytes) {
    AppendEntry(entry, storedBytes);
}

bool ZipWriter::AddContent(std::string_view name, std::string_view content, std::string& error) {
    if (content.size() > ZipArchive::kMaxEntrySize) {
        error = "the part " + std::string(name) + " is too large to store";
        return false;
    }
    ZipEntry entry;
    entry.name.assign(name);
    entry.flags = kFlagUtf8Name;
    entry.method = kMethodDeflated;
    entry.dosDate = dosDate_;
    entry.dosTime = dosTime_;
    entry.uncompressedSize = uint32_t(content.size());
    entry.crc32 = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())));

    // Large parts (a big worksheet) favour speed: level 2 deflates about
    // three times faster than the default for a fifth more bytes.
    int level = content.size() > kFastCompressionFrom ? 2 : Z_DEFAULT_COMPRESSION;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        error = "cannot start compressing " + entry.name;
        return false;
    }
    // Deflated straight into the archive behind a header whose compressed
    // size is filled in afterwards, so that a large part is not held a
    // second time in a buffer of its own.
    const size_t headerOffset = out_.size();
    AppendEntry(entry, {});
    const size_t dataOffset = out_.size();
    out_.resize(dataOffset + deflateBound(&stream, uLong(content.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out_.data() + dataOffset);
    stream.avail_out = uInt(out_.size() - dataOffset);
    int status = deflate(&stream, Z_FINISH);
    out_.resize(dataOffset + stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out_.resize(headerOffset);
        written_.pop_back();
        error = "cannot compress " + entry.name;
        return false;
    }
    const uint32_t compressedSize = uint32_t(out_.size() - dataOffset);
    written_.back().first.compressedSize = compressedSize;
    Write32(out_, headerOffset + kLocalCompressedSizeOffset, compressedSize);
    return true;
}

bool ZipWriter::Finish(std::string& archive, std::string& error) {
    uint64_t directoryOffset = out_.size();
    for (const auto& [entry, headerOffset] : written_) {
        Append32(out_, kDirectoryHeaderSignature);
        Append16(out_, 20);  // made by: MS-DOS, version 2.0
        Append16(out_, 20);  // version needed
        AppendSharedHeaderFields(entry);
        Append16(out_, 0);  // extra field
        Append16(out_, 0);  // comment
        Append16(out_, 0);  // disk
        Append16(out_, 0);  // internal attributes
        Append32(out_, entry.externalAttributes);
        Append32(out_, uint32_t(headerOffset));
        out_.append(entry.name);
    }
    uint64_t directorySize = out_.size() - directoryOffset;
    if (out_.size() >= 0xFFFFFFFFull || written_.size() >= 0xFFFF) {
        error = "the workbook is too large to save without ZIP64 extensions";
        return false;
    }
    Append32(out_, kEndRecordSignature);
    Append16(out_, 0);
    Append16(out_, 0);
    Append16(out_, uint16_t(written_.size()));
    Append16(out_, uint16_t(written_.size()));
    Append32(out_, uint32_t(directorySize));
    Append32(out_, uint32_t(directoryOffset));
    Append16(out_, 0);  // comment
    archive = std::move(out_);
    out_.clear();
    written_.clear();
    return true;
}

}  // namespace sheet::zip
