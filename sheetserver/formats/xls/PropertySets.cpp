/*
 * Reads and writes the text properties held in a compound file's summary information and document
 * summary information property-set streams. kSets pairs each stream name with the format id its
 * first set must carry and the property ids to map to model names. ReadPropertySets checks each
 * stream's header and format id, locates the first section and hands it to ReadSection, which
 * decodes strings through ReadString in the section's code page. WritePropertySets works the other
 * way: it gathers the nonempty properties of each set, picks one code page for all of them, builds
 * each section with Section and wraps it with PropertySetStreamOf.
 */
#include "formats/xls/PropertySets.h"

#include "formats/xls/BiffRecords.h"
#include "formats/xls/ByteOrder.h"
#include "formats/xls/XlsStrings.h"
#include "formats/text/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>

namespace sheet::xls {

namespace {

// Passed to ReadStream as the most bytes a property-set stream may take.
constexpr size_t kMaxStreamBytes = 1u << 20;
constexpr uint16_t kByteOrderMark = 0xFFFE;
// The 16 bytes after the header are the first set's format id and the 4 after those its section
// offset, read at 28 and 44.
constexpr size_t kHeaderSize = 28;         // byte order, version, system, class id, set count
constexpr size_t kSetEntrySize = 20;       // format id and offset
constexpr uint32_t kWindowsSystem = 0x00020006;

// Only these types are handled: a 2-byte integer for the code page and the two string types; any
// other type makes ReadString return nullopt.
enum PropertyType : uint16_t { kInt16 = 2, kCodePageString = 0x1E, kUnicodeString = 0x1F };
constexpr uint32_t kCodePageId = 1;

// Matches returns false, rather than reading past the end, when fewer than 16 bytes remain at
// `at`.
struct FormatId {
    unsigned char bytes[16];
    bool Matches(std::string_view data, size_t at) const {
        return data.size() >= at + 16 && std::memcmp(data.data() + at, bytes, 16) == 0;
    }
};

// {F29F85E0-4FF9-1068-AB91-08002B27B3D9} and {D5CDD502-2E9C-101B-9397-08002B2CF9AE},
// as the file stores them.
constexpr FormatId kSummaryFormat = {
    {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10, 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
constexpr FormatId kDocumentSummaryFormat = {
    {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10, 0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};

struct PropertyName {
    uint32_t id;
    const wchar_t* name;
};

// Ids within each set, mapped to the names the model stores them under; an id missing from these
// tables is neither read nor written.
constexpr PropertyName kSummaryNames[] = {
    {2, L"Title"},       {3, L"Subject"},         {4, L"Author"},           {5, L"Keywords"},
    {6, L"Comments"},    {7, L"Template"},        {8, L"Last Author"},      {9, L"Revision Number"},
    {18, L"Application Name"},
};
constexpr PropertyName kDocumentSummaryNames[] = {{2, L"Category"}, {14, L"Manager"}, {15, L"Company"}};

// format is held by reference, so it must name an object of static lifetime such as
// kSummaryFormat.
struct PropertySetKind {
    const wchar_t* streamName;
    const FormatId& format;
    std::span<const PropertyName> names;
};

// The second name is split into two literals because 'D' is a hex digit: written as one literal,
// the escape would swallow it as part of \x05D.
const PropertySetKind kSets[] = {
    {L"\x05SummaryInformation", kSummaryFormat, kSummaryNames},
    {L"\x05" L"DocumentSummaryInformation", kDocumentSummaryFormat, kDocumentSummaryNames},
};

// Cuts the text at its first null, dropping the stored terminator, any padding and anything after
// them; "Title\0\0" becomes "Title".
std::wstring WithoutTrailingNulls(std::wstring text) {
    text.erase(std::find(text.begin(), text.end(), L'\0'), text.end());
    return text;
}

// The text of a string property at `at` (its type word first); nullopt for
// other types or damage.
std::optional<std::wstring> ReadString(std::string_view section, size_t at, uint16_t codePage) {
    // A property is a type word, two unused bytes, a 32-bit count at at+4 and its data from at+8.
    const uint16_t type = ReadU16(section, at);
    const uint32_t count = ReadU32(section, at + 4);
    const size_t start = at + 8;
    if (type == kUnicodeString) {
        // For this type count is in 16-bit units, so at most half the remaining bytes: 60 bytes
        // left after `start` allow 30 characters. The min keeps the subtraction from wrapping when
        // `start` lies past the end.
        if (count > (section.size() - std::min(section.size(), start)) / 2) return std::nullopt;
        std::wstring text(count, L'\0');
        for (uint32_t i = 0; i < count; ++i) text[i] = static_cast<wchar_t>(ReadU16(section, start + 2 * i));
        return WithoutTrailingNulls(std::move(text));
    }
    // For byte strings count is in bytes, bounded the same way without halving.
    if (type != kCodePageString || count > section.size() - std::min(section.size(), start)) return std::nullopt;
    const std::string_view bytes = section.substr(start, count);
    if (codePage != kUtf16CodePage) return WithoutTrailingNulls(DecodeCodePage(bytes, codePage));
    // With a UTF-16 code page the bytes are read as 16-bit units; an odd final byte is dropped by
    // the halving.
    std::wstring text(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<wchar_t>(ReadU16(bytes, 2 * i));
    return WithoutTrailingNulls(std::move(text));
}

// A section holds its size and a property count, then that many pairs of id and offset, each
// offset counted from the section start.
void ReadSection(std::string_view section, std::span<const PropertyName> names, DocumentProperties& properties) {
    const uint32_t count = ReadU32(section, 4);
    // Each pair takes 8 bytes, so a count the section cannot hold drops the whole section.
    if (section.size() < 8 || count > (section.size() - 8) / 8) return;
    // Scans the pairs in order and returns the offset of the first pair with `id`.
    auto offsetOf = [&](uint32_t id) -> std::optional<size_t> {
        for (uint32_t i = 0; i < count; ++i)
            if (ReadU32(section, 8 + 8 * i) == id) return ReadU32(section, 12 + 8 * i);
        return std::nullopt;
    };
    // Byte strings use the Western code page unless property 1 is present as a 2-byte integer,
    // whose value sits 4 bytes into the property.
    uint16_t codePage = kWesternCodePage;
    if (auto at = offsetOf(kCodePageId); at && ReadU16(section, *at) == kInt16) codePage = ReadU16(section, *at + 4);
    for (const PropertyName& property : names) {
        const auto at = offsetOf(property.id);
        // The 8-byte type and count must lie inside the section before ReadString runs. An empty
        // string leaves the model alone; a nonempty one replaces whatever the name held.
        if (!at || *at + 8 > section.size()) continue;
        if (auto text = ReadString(section, *at, codePage); text && !text->empty())
            properties.builtin[property.name] = *text;
    }
}

// Pads with nulls to the next multiple of four: 6 bytes become 8, while 8 stay 8.
void AlignToFour(std::string& out) { out.resize((out.size() + 3) / 4 * 4, '\0'); }

// The code page comes first, then `values` in their order. Offsets add bodyStart, which covers the
// size and count words plus 8 bytes per id/offset pair: with two values count is 3 and bodyStart
// 32.
std::string Section(const std::vector<std::pair<uint32_t, std::wstring>>& values, uint16_t codePage) {
    const size_t count = values.size() + 1;  // and the code page
    std::string body;
    std::vector<uint32_t> offsets;
    const size_t bodyStart = 8 + 8 * count;
    offsets.push_back(static_cast<uint32_t>(bodyStart + body.size()));
    // The 32-bit word writes type 2 and two zero bytes; the 16-bit value follows and padding
    // brings the property to 8 bytes.
    AppendU32(body, kInt16);
    AppendU16(body, codePage);
    AlignToFour(body);
    for (const auto& [id, text] : values) {
        offsets.push_back(static_cast<uint32_t>(bodyStart + body.size()));
        std::string bytes;
        // The UTF-16 text is still typed as a code-page string and its count includes the
        // terminator and padding: "Ab" gives 4 bytes plus a 2-byte null, padded to 8.
        // WithoutTrailingNulls removes both on reading.
        if (codePage == kUtf16CodePage) {
            for (wchar_t c : text) AppendU16(bytes, static_cast<uint16_t>(c));
            AppendU16(bytes, 0);
            AlignToFour(bytes);  // a UTF-16 string's size is a multiple of four
        } else {
            // The count of an encoded text includes its null terminator.
            bytes = text::EncodeCodePage(text, codePage);
            bytes.push_back('\0');
        }
        AppendU32(body, kCodePageString);
        AppendU32(body, static_cast<uint32_t>(bytes.size()));
        body += bytes;
        // Each property then starts on a four-byte boundary.
        AlignToFour(body);
    }
    std::string section;
    // Header: total size, a count that includes the code page, id 1 with offsets[0], then each
    // value's id with its offset.
    AppendU32(section, static_cast<uint32_t>(bodyStart + body.size()));
    AppendU32(section, static_cast<uint32_t>(count));
    AppendU32(section, kCodePageId);
    AppendU32(section, offsets[0]);
    for (size_t i = 0; i < values.size(); ++i) {
        AppendU32(section, values[i].first);
        AppendU32(section, offsets[i + 1]);
    }
    return section + body;
}

// Byte order mark, version 0, the system id, a zero class id, a set count of 1, the format id, and
// 48 as the offset where the section follows.
std::string PropertySetStreamOf(const FormatId& format, const std::string& section) {
    std::string out;
    AppendU16(out, kByteOrderMark);
    AppendU16(out, 0);
    AppendU32(out, kWindowsSystem);
    out.append(16, '\0');
    AppendU32(out, 1);
    out.append(reinterpret_cast<const char*>(format.bytes), 16);
    AppendU32(out, static_cast<uint32_t>(kHeaderSize + kSetEntrySize));
    return out + section;
}

}  // namespace

void ReadPropertySets(const CompoundFile& file, DocumentProperties& properties) {
    for (const PropertySetKind& set : kSets) {
        std::string stream, error;
        // A stream that is absent, unreadable, too short for the header and first set entry, or
        // without the byte order mark is skipped, and the other set is still read.
        if (!file.HasEntry(set.streamName) || !file.ReadStream(set.streamName, kMaxStreamBytes, stream, error)) continue;
        if (stream.size() < kHeaderSize + kSetEntrySize || ReadU16(stream, 0) != kByteOrderMark) continue;
        // The first set is the one the stream is named for; a second one
        // (the user-defined properties) holds nothing of the model.
        if (!set.format.Matches(stream, kHeaderSize)) continue;
        // The section's own size word is capped to what the stream holds past `offset`.
        const size_t offset = ReadU32(stream, kHeaderSize + 16);
        if (offset + 8 > stream.size()) continue;
        const size_t size = std::min<size_t>(ReadU32(stream, offset), stream.size() - offset);
        ReadSection(std::string_view(stream).substr(offset, size), set.names, properties);
    }
}

std::vector<PropertySetStream> WritePropertySets(const DocumentProperties& properties) {
    // values[i] gathers the nonempty properties of kSets[i], in table order.
    std::vector<std::vector<std::pair<uint32_t, std::wstring>>> values(std::size(kSets));
    bool western = true;
    for (size_t i = 0; i < std::size(kSets); ++i) {
        for (const PropertyName& property : kSets[i].names) {
            const auto found = properties.builtin.find(property.name);
            if (found == properties.builtin.end() || found->second.empty()) continue;
            values[i].emplace_back(property.id, found->second);
            // One code page serves both streams: Western only if every text fits it, so a single
            // text that does not fit switches both streams to UTF-16.
            western = western && FitsCodePage(found->second, kWesternCodePage);
        }
    }
    const uint16_t codePage = western ? kWesternCodePage : kUtf16CodePage;
    std::vector<PropertySetStream> streams;
    for (size_t i = 0; i < std::size(kSets); ++i) {
        // A set with no values yields no stream, so an empty properties map gives an empty result.
        if (!values[i].empty())
            streams.push_back({kSets[i].streamName, PropertySetStreamOf(kSets[i].format, Section(values[i], codePage))});
    }
    return streams;
}

}  // namespace sheet::xls
