/*
 * Reads a TrueType file or the first font of a collection, and builds subset font files from it.
 * Parse checks the table directory and caches metrics, the PostScript name and a
 * character-to-glyph map from a Unicode cmap subtable, preferring format 12 over format 4. Subset
 * gathers the wanted glyphs, glyph 0 and all composite parts. It then writes new glyf, loca and
 * hmtx tables in ascending original order, copies or synthesizes the other tables and assembles a
 * directory with checksums. Every read goes through bounds-checked helpers that yield 0 past the
 * data.
 */
#include "TrueTypeFont.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace sheet::render {

namespace {

// Big-endian reads that give 0 outside the data, so that a damaged font
// yields wrong numbers but never a read past the end.
struct Bytes {
    const std::vector<uint8_t>& data;

    uint8_t U8(size_t at) const { return at < data.size() ? data[at] : 0; }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) << 8 | U8(at + 1)); }
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
};

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    Put16(out, at, static_cast<uint16_t>(value >> 16));
    Put16(out, at + 2, static_cast<uint16_t>(value));
}

void Append32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, value);
}

// Sums big-endian 32-bit words, wrapping modulo 2^32. A final partial word is padded with zero
// bytes, so a 5-byte table adds its fifth byte shifted into the top of a second word.
uint32_t TableChecksum(const std::vector<uint8_t>& table) {
    uint32_t sum = 0;
    for (size_t i = 0; i < table.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < table.size() ? table[i + k] : 0);
        sum += word;
    }
    return sum;
}

// Composite glyph component flags.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHaveXYScale = 0x0040;
constexpr uint16_t kHaveTwoByTwo = 0x0080;
// Bounds the recursion in AddComponents through nested composite glyphs.
constexpr int kMaxCompositeDepth = 8;

}  // namespace

// An empty file, a file of 1 GiB or more, or a short read leaves the bytes empty, which Parse
// rejects for having fewer than 12 bytes, so the result is null.
std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    std::vector<uint8_t> bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return FromBytes(std::move(bytes));
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<uint8_t> bytes) {
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont);
    font->bytes_ = std::move(bytes);
    if (!font->Parse()) return nullptr;
    return font;
}

std::optional<TrueTypeFont::Table> TrueTypeFont::Find(const char* tag) const {
    auto found = tables_.find(tag);
    if (found == tables_.end()) return std::nullopt;
    return found->second;
}

bool TrueTypeFont::Parse() {
    const Bytes in{bytes_};
    if (bytes_.size() < 12) return false;
    // In a collection, offset 12 of the header holds the offset of the first font's offset table.
    // Table offsets in every directory are counted from the start of the file.
    if (std::memcmp(bytes_.data(), "ttcf", 4) == 0) base_ = in.U32(12);
    const uint16_t tableCount = in.U16(base_ + 4);
    for (uint16_t i = 0; i < tableCount; ++i) {
        // Directory records are 16 bytes each (tag, checksum, offset, length) and start 12 bytes
        // after the offset table.
        const size_t record = base_ + 12 + 16u * i;
        if (record + 16 > bytes_.size()) return false;
        const Table table{in.U32(record + 8), in.U32(record + 12)};
        // The length is compared against the bytes left after the offset, so the check cannot
        // wrap. A duplicate tag overwrites the earlier record.
        if (table.offset > bytes_.size() || table.length > bytes_.size() - table.offset) return false;
        tables_[std::string(reinterpret_cast<const char*>(&bytes_[record]), 4)] = table;
    }
    for (const char* needed : {"head", "hhea", "maxp", "cmap", "hmtx", "loca", "glyf"})
        if (!Find(needed)) return false;

    const Table head = *Find("head");
    // unitsPerEm sits at offset 18 of head. It is floored at 16 so that Scaled and Advance never
    // divide by zero.
    unitsPerEm_ = std::max<int>(16, in.U16(head.offset + 18));
    // xMin, yMin, xMax and yMax at offsets 36 to 42, converted to thousandths of the em.
    for (int i = 0; i < 4; ++i) box_[i] = Scaled(in.S16(head.offset + 36 + 2 * i));
    // indexToLocFormat: nonzero means loca holds 32-bit offsets.
    longOffsets_ = in.S16(head.offset + 50) != 0;

    const Table hhea = *Find("hhea");
    ascender_ = in.S16(hhea.offset + 4);
    descender_ = in.S16(hhea.offset + 6);
    glyphCount_ = in.U16(Find("maxp")->offset + 4);
    // numberOfHMetrics. Glyphs past it reuse the last listed advance: with 3 metrics and 5 glyphs,
    // glyphs 3 and 4 take glyph 2's advance.
    const uint16_t metricCount = std::max<uint16_t>(1, in.U16(hhea.offset + 34));
    const Table hmtx = *Find("hmtx");
    advances_.resize(glyphCount_);
    uint16_t last = 0;
    for (uint16_t g = 0; g < glyphCount_; ++g) {
        // A metric lying past the hmtx length also keeps the previous advance.
        if (g < metricCount && 4u * g + 2 <= hmtx.length) last = in.U16(hmtx.offset + 4u * g);
        advances_[g] = last;
    }
    // Without an OS/2 table long enough to hold sCapHeight (offset 88), the cap height is taken as
    // 70 % of the ascender: 1854 gives 1297.
    capHeight_ = ascender_ * 7 / 10;
    if (auto os2 = Find("OS/2"); os2 && os2->length >= 90) capHeight_ = in.S16(os2->offset + 88);
    // italicAngle is a 16.16 fixed number at offset 4 of post, so the high half read here is whole
    // degrees.
    if (auto post = Find("post")) italicAngle_ = in.S16(post->offset + 4);

    postScriptName_ = "Font";
    if (auto name = Find("name")) {
        const uint16_t count = in.U16(name->offset + 2);
        // name has its record count at 2 and the string storage offset at 4. Its 12-byte records
        // start at 6, with nameID at +6, length at +8 and offset at +10.
        const uint32_t strings = name->offset + in.U16(name->offset + 4);
        for (uint16_t i = 0; i < count; ++i) {
            const size_t record = name->offset + 6 + 12u * i;
            if (in.U16(record + 6) != 6) continue;  // the PostScript name
            const uint16_t platform = in.U16(record), length = in.U16(record + 8), offset = in.U16(record + 10);
            std::string text;
            // Platforms 0 and 3 store UTF-16BE, so only the low byte of each code unit is read
            // (start at 1, step 2). Other platforms are read byte by byte.
            const size_t step = platform == 3 || platform == 0 ? 2 : 1;
            for (size_t k = step - 1; k < length; k += step) {
                const char c = static_cast<char>(in.U8(strings + offset + k));
                // Only printable ASCII other than space, slash, parentheses and brackets is kept.
                // The first record that leaves a non-empty name wins, otherwise the name stays
                // "Font".
                if (c > ' ' && c < 127 && c != '/' && c != '(' && c != ')' && c != '[' && c != ']') text += c;
            }
            if (!text.empty()) {
                postScriptName_ = text;
                break;
            }
        }
    }
    return ReadCharacterMap(*Find("cmap"));
}

bool TrueTypeFont::ReadCharacterMap(const Table& cmap) {
    const Bytes in{bytes_};
    const uint16_t count = in.U16(cmap.offset + 2);
    // For each format, the last Unicode subtable in the record list wins. Format 12 is used
    // whenever present because it reaches past the Basic Multilingual Plane.
    uint32_t format4 = 0, format12 = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t record = cmap.offset + 4 + 8u * i;
        const uint16_t platform = in.U16(record), encoding = in.U16(record + 2);
        const uint32_t subtable = cmap.offset + in.U32(record + 4);
        const uint16_t format = in.U16(subtable);
        // Platform 0 in any encoding, or Windows encoding 1 (BMP) or 10 (full repertoire).
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        if (format == 12) format12 = subtable;
        if (format == 4) format4 = subtable;
    }
    if (format12) {
        const uint32_t groups = in.U32(format12 + 12);
        // Groups of startCharCode, endCharCode and startGlyphID, 12 bytes each from offset 16. The
        // loop stops at the first group that would run past the file.
        for (uint32_t i = 0; i < groups && format12 + 16 + 12ull * (i + 1) <= bytes_.size(); ++i) {
            const size_t group = format12 + 16 + 12ull * i;
            const uint32_t first = in.U32(group), lastCode = in.U32(group + 4), glyph = in.U32(group + 8);
            // At most 65536 characters per group and none above U+10FFFF; glyphs at or past the
            // glyph count are skipped. A group 0x41 to 0x5A from glyph 36 maps 'C' to 38.
            for (uint32_t c = first; c <= lastCode && c <= 0x10FFFF && c - first < 0x10000; ++c)
                if (glyph + (c - first) < glyphCount_) Map(c, static_cast<uint16_t>(glyph + (c - first)));
        }
        return true;
    }
    if (!format4) return false;
    // segCountX2 at offset 6. Four parallel arrays follow: endCode from offset 14, a 2-byte pad,
    // then startCode, idDelta and idRangeOffset.
    const uint16_t segments = in.U16(format4 + 6) / 2;
    const size_t ends = format4 + 14, starts = ends + 2u * segments + 2, deltas = starts + 2u * segments,
                 rangeOffsets = deltas + 2u * segments;
    for (uint16_t s = 0; s < segments; ++s) {
        const uint16_t end = in.U16(ends + 2u * s), start = in.U16(starts + 2u * s);
        const uint16_t delta = in.U16(deltas + 2u * s), rangeOffset = in.U16(rangeOffsets + 2u * s);
        // Character 0xFFFF is never mapped.
        for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            uint16_t glyph;
            if (rangeOffset == 0) {
                // The delta is added modulo 65536: start 0x41 with delta 0xFFE3 maps 'A' to
                // 0x10024, kept as 36.
                glyph = static_cast<uint16_t>(c + delta);
            } else {
                // idRangeOffset counts bytes from its own array entry, so the glyph entry is that
                // entry's address plus the offset plus 2 bytes per character past start.
                const size_t at = rangeOffsets + 2u * s + rangeOffset + 2u * (c - start);
                glyph = in.U16(at);
                if (glyph) glyph = static_cast<uint16_t>(glyph + delta);
            }
            // Glyph 0 is never stored, since unmapped characters give 0 anyway. A later segment
            // covering the same character overwrites an earlier one.
            if (glyph && glyph < glyphCount_) Map(c, glyph);
        }
    }
    return true;
}

void TrueTypeFont::Map(char32_t character, uint16_t glyph) {
    // BMP characters index the 65536-entry vector directly; higher ones go to the map.
    if (character < basicGlyphs_.size()) basicGlyphs_[character] = glyph;
    else otherGlyphs_[character] = glyph;
}

uint16_t TrueTypeFont::GlyphFor(char32_t character) const {
    if (character < basicGlyphs_.size()) return basicGlyphs_[character];
    auto found = otherGlyphs_.find(character);
    return found == otherGlyphs_.end() ? 0 : found->second;
}

double TrueTypeFont::Advance(uint16_t glyph) const {
    // Font units to thousandths of the size: 1229 units at 2048 per em gives about 600.1. Glyphs
    // out of range give 0.
    return glyph < advances_.size() ? advances_[glyph] * 1000.0 / unitsPerEm_ : 0;
}

void TrueTypeFont::BoundingBox(int box[4]) const { std::copy(box_, box_ + 4, box); }

uint32_t TrueTypeFont::GlyphOffset(uint16_t glyph) const {
    const Bytes in{bytes_};
    const uint32_t loca = Find("loca")->offset;
    // The short format stores half offsets, so 0x0100 means byte 512. Callers read glyph + 1 to
    // find where a glyph ends.
    return longOffsets_ ? in.U32(loca + 4u * glyph) : 2u * in.U16(loca + 2u * glyph);
}

void TrueTypeFont::AddComponents(uint16_t glyph, std::set<uint16_t>& glyphs, int depth) const {
    // The glyph is inserted before the depth test, so a glyph at depth 9 is kept but its parts are
    // not followed. A glyph already present returns at once, so shared parts are walked only once.
    if (glyph >= glyphCount_ || !glyphs.insert(glyph).second || depth > kMaxCompositeDepth) return;
    const Bytes in{bytes_};
    // Equal consecutive loca offsets mean an empty glyph, such as a space.
    const uint32_t start = GlyphOffset(glyph), end = GlyphOffset(static_cast<uint16_t>(glyph + 1));
    if (end <= start) return;
    const size_t at = Find("glyf")->offset + start;
    // A negative contour count marks a composite, whose components follow the 10-byte glyph
    // header.
    if (in.S16(at) >= 0) return;  // a simple glyph
    size_t component = at + 10;
    for (;;) {
        const uint16_t flags = in.U16(component);
        AddComponents(in.U16(component + 2), glyphs, depth + 1);
        // Each component is flags and glyph index, then two arguments of 2 bytes each if
        // kArgsAreWords is set or 1 byte each otherwise, then an optional transform of one, two or
        // four 2-byte values.
        component += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale) component += 2;
        else if (flags & kHaveXYScale) component += 4;
        else if (flags & kHaveTwoByTwo) component += 8;
        if (!(flags & kMoreComponents) || component >= bytes_.size()) break;
    }
}

TrueTypeFont::Subsetted TrueTypeFont::Subset(const std::map<uint16_t, char32_t>& wanted, SubsetKind kind) const {
    std::set<uint16_t> glyphs;
    // The missing glyph is always kept, so it becomes subset glyph 0.
    AddComponents(0, glyphs, 0);
    for (const auto& entry : wanted) AddComponents(entry.first, glyphs, 0);
    Subsetted result;
    // The set iterates in ascending order, so new numbers keep the original order: {0, 3, 36, 68}
    // becomes 0, 1, 2, 3.
    for (uint16_t glyph : glyphs) result.newGlyphs.emplace(glyph, static_cast<uint16_t>(result.newGlyphs.size()));
    const uint16_t count = static_cast<uint16_t>(glyphs.size());

    // Outlines in the new order, composite parts renumbered; metrics alike.
    const Bytes in{bytes_};
    const Table glyf = *Find("glyf");
    const Table hmtx = *Find("hmtx");
    const uint16_t metricCount = std::max<uint16_t>(1, in.U16(Find("hhea")->offset + 34));
    std::vector<uint8_t> newGlyf, newLoca, newHmtx;
    for (uint16_t glyph : glyphs) {
        Append32(newLoca, static_cast<uint32_t>(newGlyf.size()));
        // Glyphs past numberOfHMetrics have only a side bearing, stored after the long metrics.
        const int16_t sideBearing = glyph < metricCount ? in.S16(hmtx.offset + 4u * glyph + 2)
                                                        : in.S16(hmtx.offset + 4u * metricCount + 2u * (glyph - metricCount));
        newHmtx.resize(newHmtx.size() + 4);
        // Every new glyph gets a full long metric, which is why numberOfHMetrics becomes count at
        // 440.
        Put16(newHmtx, newHmtx.size() - 4, advances_[glyph]);
        Put16(newHmtx, newHmtx.size() - 2, static_cast<uint16_t>(sideBearing));
        const uint32_t start = GlyphOffset(glyph), end = GlyphOffset(static_cast<uint16_t>(glyph + 1));
        // The glyph keeps its metrics, but its loca entry equals the next one, so the subset has
        // an empty outline for it.
        if (end <= start || end > glyf.length) continue;
        const size_t at = newGlyf.size();
        newGlyf.insert(newGlyf.end(), bytes_.begin() + glyf.offset + start, bytes_.begin() + glyf.offset + end);
        // Composite parts are renumbered in the copy, walking the records as AddComponents does. A
        // part missing from the subset is written as 0.
        if (static_cast<int16_t>(newGlyf[at] << 8 | newGlyf[at + 1]) < 0) {
            for (size_t component = at + 10; component + 4 <= newGlyf.size();) {
                const uint16_t flags = static_cast<uint16_t>(newGlyf[component] << 8 | newGlyf[component + 1]);
                const uint16_t part = static_cast<uint16_t>(newGlyf[component + 2] << 8 | newGlyf[component + 3]);
                auto renumbered = result.newGlyphs.find(part);
                Put16(newGlyf, component + 2, renumbered == result.newGlyphs.end() ? 0 : renumbered->second);
                component += 4 + ((flags & kArgsAreWords) ? 4 : 2);
                if (flags & kHaveScale) component += 2;
                else if (flags & kHaveXYScale) component += 4;
                else if (flags & kHaveTwoByTwo) component += 8;
                if (!(flags & kMoreComponents)) break;
            }
        }
        // Padding to 4 bytes keeps every following loca offset a multiple of 4.
        newGlyf.resize((newGlyf.size() + 3) & ~size_t{3});
    }
    // The closing entry gives loca count + 1 offsets.
    Append32(newLoca, static_cast<uint32_t>(newGlyf.size()));

    std::map<std::string, std::vector<uint8_t>> out;
    auto copy = [&](const char* tag) {
        if (auto table = Find(tag))
            out[tag].assign(bytes_.begin() + table->offset, bytes_.begin() + table->offset + table->length);
    };
    for (const char* tag : {"head", "hhea", "maxp", "cvt ", "fpgm", "prep"}) copy(tag);
    out["glyf"] = std::move(newGlyf);
    out["loca"] = std::move(newLoca);
    out["hmtx"] = std::move(newHmtx);
    std::vector<uint8_t>& head = out["head"];
    if (head.size() >= 54) {
        // The checksum adjustment must be 0 while the checksums at 484 and 492 are taken.
        Put32(head, 8, 0);   // checksum adjustment, set below
        // indexToLocFormat 1, since newLoca holds only 32-bit offsets.
        Put16(head, 50, 1);  // long offsets in loca
    }
    if (out["hhea"].size() >= 36) Put16(out["hhea"], 34, count);
    if (out["maxp"].size() >= 6) Put16(out["maxp"], 4, count);
    if (kind == SubsetKind::Standalone) {
        copy("name");
        copy("OS/2");
        // Glyph names would no longer match their glyphs: a post table without names.
        std::vector<uint8_t> post(32, 0);
        // A version 3.0 post table has no glyph names. Bytes 4 to 31 are copied, keeping the
        // italic angle, underline and fixed-pitch fields.
        Put32(post, 0, 0x00030000);
        if (auto original = Find("post"); original && original->length >= 32)
            std::copy(bytes_.begin() + original->offset + 4, bytes_.begin() + original->offset + 32, post.begin() + 4);
        out["post"] = std::move(post);
        // A character map of one format-12 group per character.
        std::map<char32_t, uint16_t> characters;
        // If two glyphs carry the same character, the one with the lower original number keeps it.
        for (const auto& [glyph, character] : wanted) characters.emplace(character, result.newGlyphs[glyph]);
        // A 4-byte header, one 8-byte encoding record, a 16-byte format-12 header at offset 12,
        // then 12 bytes per group: 3 characters give 64 bytes.
        std::vector<uint8_t> cmap(12 + 16 + 12 * characters.size());
        Put16(cmap, 2, 1);                  // one encoding record
        Put16(cmap, 4, 3), Put16(cmap, 6, 10);  // Windows, full Unicode
        Put32(cmap, 8, 12);
        Put16(cmap, 12, 12);
        // The subtable length counts from its own start at offset 12.
        Put32(cmap, 16, static_cast<uint32_t>(cmap.size() - 12));
        Put32(cmap, 24, static_cast<uint32_t>(characters.size()));
        size_t group = 28;
        for (const auto& [character, glyph] : characters) {
            Put32(cmap, group, character), Put32(cmap, group + 4, character), Put32(cmap, group + 8, glyph);
            group += 12;
        }
        out["cmap"] = std::move(cmap);
    }

    // Offset table and table directory, tags in ascending order.
    const uint16_t tables = static_cast<uint16_t>(out.size());
    // The largest power of two not above the table count: 9 tables give power 8, entrySelector 3,
    // searchRange 128 and rangeShift 16.
    uint16_t power = 1, log2 = 0;
    while (power * 2 <= tables) power *= 2, ++log2;
    std::vector<uint8_t>& font = result.file;
    font.assign(12 + 16u * tables, 0);
    Put32(font, 0, 0x00010000);
    Put16(font, 4, tables);
    Put16(font, 6, static_cast<uint16_t>(power * 16));
    Put16(font, 8, log2);
    Put16(font, 10, static_cast<uint16_t>(tables * 16 - power * 16));
    size_t record = 12;
    size_t headAt = 0;
    // std::map yields tags in byte order, which the directory needs; "OS/2" sorts before "cmap"
    // because uppercase letters come first.
    for (auto& [tag, table] : out) {
        std::memcpy(&font[record], tag.data(), 4);
        Put32(font, record + 4, TableChecksum(table));
        // Each table is placed at the current end of the file and padded to 4 bytes, so every
        // offset is a multiple of 4.
        Put32(font, record + 8, static_cast<uint32_t>(font.size()));
        Put32(font, record + 12, static_cast<uint32_t>(table.size()));
        if (tag == "head") headAt = font.size();
        font.insert(font.end(), table.begin(), table.end());
        font.resize((font.size() + 3) & ~size_t{3});
        record += 16;
    }
    // The adjustment is the constant minus the whole-file sum, taken while the field is still 0,
    // so the finished file sums to that constant.
    if (headAt && head.size() >= 54) Put32(font, headAt + 8, 0xB1B0AFBA - TableChecksum(font));
    return result;
}

}  // namespace sheet::render
