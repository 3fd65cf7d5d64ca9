// A TrueType font file (or the first font of a collection) read for
// embedding: character to glyph mapping, advance widths, the metrics a PDF
// font descriptor needs, and subsets that keep only the glyphs a document
// uses.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sheet::render {

class TrueTypeFont {
public:
    // Nullopt when the file cannot be read or is not a TrueType font with
    // glyph outlines (the tables head, hhea, maxp, cmap, hmtx, loca, glyf).
    static std::unique_ptr<TrueTypeFont> Load(const std::wstring& path);
    static std::unique_ptr<TrueTypeFont> FromBytes(std::vector<uint8_t> bytes);

    // 0 (the missing glyph) for a character the font does not cover.
    uint16_t GlyphFor(char32_t character) const;
    // Advance width in thousandths of the font size.
    double Advance(uint16_t glyph) const;

    uint16_t GlyphCount() const { return glyphCount_; }
    // In thousandths of the font size.
    int Ascent() const { return Scaled(ascender_); }
    int Descent() const { return Scaled(descender_); }
    int CapHeight() const { return Scaled(capHeight_); }
    int ItalicAngle() const { return italicAngle_; }
    void BoundingBox(int box[4]) const;
    const std::string& PostScriptName() const { return postScriptName_; }

    // A font file holding only the given glyphs, the parts of composite
    // glyphs they use and the missing glyph, renumbered from 0 in their
    // original order. A standalone subset also has a character map (from
    // the characters given for each glyph) and names, for readers that use
    // the font on its own (XPS); one embedded in a PDF needs neither.
    enum class SubsetKind { Embedded, Standalone };
    struct Subsetted {
        std::vector<uint8_t> file;
        std::map<uint16_t, uint16_t> newGlyphs;  // by original glyph
    };
    Subsetted Subset(const std::map<uint16_t, char32_t>& glyphs, SubsetKind kind) const;

private:
    struct Table {
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    TrueTypeFont() = default;
    bool Parse();
    bool ReadCharacterMap(const Table& cmap);
    void Map(char32_t character, uint16_t glyph);
    std::optional<Table> Find(const char* tag) const;
    uint32_t GlyphOffset(uint16_t glyph) const;
    void AddComponents(uint16_t glyph, std::set<uint16_t>& glyphs, int depth) const;
    int Scaled(int units) const { return units * 1000 / unitsPerEm_; }

    std::vector<uint8_t> bytes_;
    uint32_t base_ = 0;  // start of the font's offset table (collections hold several)
    std::map<std::string, Table> tables_;
    // The Basic Multilingual Plane by direct index, the rest by look-up.
    std::vector<uint16_t> basicGlyphs_ = std::vector<uint16_t>(0x10000);
    std::map<char32_t, uint16_t> otherGlyphs_;
    std::vector<uint16_t> advances_;
    uint16_t glyphCount_ = 0;
    int unitsPerEm_ = 1000;
    bool longOffsets_ = false;
    int ascender_ = 0;
    int descender_ = 0;
    int capHeight_ = 0;
    int italicAngle_ = 0;
    int box_[4] = {};
    std::string postScriptName_;
};

}  // namespace sheet::render
