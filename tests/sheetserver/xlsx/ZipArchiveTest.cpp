/*
 * Tests the zip reader against archives made by the zip writer, some of them patched byte by byte
 * to imitate damaged or hostile packages. Archive builds a package from name and content pairs.
 * Put32 overwrites a 32-bit field, and CentralHeader finds the first central directory record by
 * its signature, so field offsets can be added to it. OpenError and ExtractError give the reader's
 * error text for the two stages where a package can be refused: reading the directory, and
 * inflating the first entry.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipFormat.h"
#include "formats/zip/ZipWriter.h"

using namespace sheet::zip;

namespace {

std::string Archive(std::initializer_list<std::pair<std::string, std::string>> entries) {
    ZipWriter writer(0x21, 0);
    std::string error, archive;
    for (const auto& [name, content] : entries) EXPECT_TRUE(writer.AddContent(name, content, error));
    EXPECT_TRUE(writer.Finish(archive, error));
    return archive;
}

void Put32(std::string& bytes, size_t at, uint32_t value) {
    // Zip fields are little-endian, so the lowest byte goes first.
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Only the first central header is found, and every archive patched with it here has a single
// entry.
size_t CentralHeader(const std::string& bytes) { return bytes.find("PK\x01\x02"); }

std::string OpenError(const std::string& bytes) {
    ZipArchive archive;
    std::string error;
    return archive.Open(bytes, error) ? "" : error;
}

std::string ExtractError(const std::string& bytes) {
    ZipArchive archive;
    std::string error, content;
    if (!archive.Open(bytes, error)) return "open: " + error;
    // Only the first entry is extracted, which is enough because every archive passed in has one
    // entry.
    return archive.Extract(archive.Entries().at(0), content, error) ? "" : error;
}

}  // namespace

TEST(Zip, WrittenEntriesReadBackAndStoredBytesCarryOver) {
    std::string big(100000, 'x');
    std::string bytes = Archive({{"[Content_Types].xml", "<Types/>"}, {"xl/big.xml", big}, {"empty", ""}});
    ZipArchive archive;
    std::string error, content;
    ASSERT_TRUE(archive.Open(bytes, error)) << error;
    ASSERT_EQ(archive.Entries().size(), 3u);
    // The lookup ignores case: the entry was written as xl/big.xml.
    const ZipEntry* entry = archive.Find("XL/BIG.XML");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->method, kMethodDeflated);
    // 100000 identical bytes deflate to well under 1000, which shows the writer compressed them
    // rather than storing them.
    EXPECT_LT(entry->compressedSize, 1000u);
    ASSERT_TRUE(archive.Extract(*entry, content, error)) << error;
    EXPECT_EQ(content, big);
    // An empty entry extracts to an empty string rather than failing.
    ASSERT_TRUE(archive.Extract(*archive.Find("empty"), content, error));
    EXPECT_EQ(content, "");

    // Carried over into another archive, an entry keeps its stored bytes.
    ZipWriter writer(0x21, 0);
    std::string copy;
    // AddStored takes the entry's already-compressed bytes. The copy must hold the same stored
    // bytes and still inflate to the original content.
    writer.AddStored(*entry, archive.StoredBytes(*entry));
    ASSERT_TRUE(writer.Finish(copy, error));
    ZipArchive copied;
    ASSERT_TRUE(copied.Open(copy, error)) << error;
    EXPECT_EQ(copied.StoredBytes(copied.Entries()[0]), archive.StoredBytes(*entry));
    ASSERT_TRUE(copied.Extract(copied.Entries()[0], content, error));
    EXPECT_EQ(content, big);
}

TEST(Zip, ArchivesThatAreNotWhatTheySeemAreRefused) {
    std::string good = Archive({{"a.xml", std::string(5000, 'a')}});
    EXPECT_NE(OpenError("not a zip at all, just some text"), "");
    EXPECT_NE(OpenError(""), "");
    EXPECT_NE(OpenError(good.substr(0, good.size() / 2)), "") << "truncated";
    // Dropping three bytes cuts into the end-of-central-directory record, whose last two bytes are
    // the comment length.
    EXPECT_NE(OpenError(good.substr(0, good.size() - 3)), "") << "cut end record";
    // The zero comment length is replaced by 5 and five bytes follow, so the end record no longer
    // sits at the very end of the data, yet the archive must still open.
    EXPECT_EQ(OpenError(good.substr(0, good.size() - 2) + std::string("\x05\x00hello", 7)), "") << "a comment is fine";

    std::string zip64 = good;
    // In an end record without a comment, the directory offset is the field 6 bytes before the
    // end. 0xFFFFFFFF there is the ZIP64 marker, which the reader reports by name.
    Put32(zip64, zip64.size() - 6, 0xFFFFFFFF);  // central directory offset
    EXPECT_NE(OpenError(zip64).find("ZIP64"), std::string::npos);

    std::string encrypted = good;
    // Bit 0 of the general-purpose flags, at offset 8 of a central header, marks an encrypted
    // entry.
    encrypted[CentralHeader(encrypted) + 8] |= 1;
    EXPECT_NE(OpenError(encrypted).find("encrypted"), std::string::npos);

    std::string method = good;
    // Offset 10 holds the compression method. Only its low byte is written, and 12 fits in it.
    method[CentralHeader(method) + 10] = 12;  // bzip2
    EXPECT_NE(OpenError(method).find("method"), std::string::npos);

    std::string outside = good;
    // Offset 42 holds the local header offset, and 1 << 30 points far past the end of this small
    // archive.
    Put32(outside, CentralHeader(outside) + 42, 1u << 30);  // local header offset
    EXPECT_NE(OpenError(outside), "");

    ZipWriter twice(0x21, 0);
    std::string error, duplicated;
    // The writer accepts both names, since the test ignores its results. The reader compares names
    // without case and refuses the second one.
    twice.AddContent("a.xml", "1", error);
    twice.AddContent("A.XML", "2", error);
    twice.Finish(duplicated, error);
    EXPECT_NE(OpenError(duplicated).find("twice"), std::string::npos);
}

TEST(Zip, InflationStopsAtTheDeclaredSize) {
    // An entry that inflates to far more than it declares (a zip bomb).
    std::string bomb = Archive({{"sheet.xml", std::string(1 << 20, '<')}});
    size_t central = CentralHeader(bomb);
    // Offset 24 in the central header and offset 22 in the first local header, which starts the
    // archive, both hold the uncompressed size. Both are set to 1000 while the data still inflates
    // to 1 MiB.
    Put32(bomb, central + 24, 1000);  // declared uncompressed size
    Put32(bomb, 18 + 4, 1000);        // and in the local header
    EXPECT_NE(ExtractError(bomb).find("more than its declared size"), std::string::npos);

    // A declared size no deflate stream of that length can produce.
    std::string lie = Archive({{"sheet.xml", "tiny"}});
    Put32(lie, CentralHeader(lie) + 24, 200u << 20);
    EXPECT_NE(ExtractError(lie), "");

    std::string huge = Archive({{"sheet.xml", "tiny"}});
    // Only the central directory's size field is changed, and that value alone is enough to be
    // refused as too large.
    Put32(huge, CentralHeader(huge) + 24, 0x7FFFFFFF);
    EXPECT_NE(ExtractError(huge).find("too large"), std::string::npos);

    std::string damaged = Archive({{"sheet.xml", std::string(5000, 'a') + std::string(5000, 'b')}});
    // With the 30-byte fixed local header and the 9-byte name before it, this flips bits a few
    // bytes into the compressed data.
    damaged[30 + 9 + 3] ^= 0x55;  // inside the deflated data
    EXPECT_NE(ExtractError(damaged), "");

    std::string crc = Archive({{"sheet.xml", "content"}});
    // Offset 16 is the CRC-32. The content still inflates, and the mismatch is reported as a
    // checksum error.
    Put32(crc, CentralHeader(crc) + 16, 12345);
    EXPECT_NE(ExtractError(crc).find("checksum"), std::string::npos);
}
