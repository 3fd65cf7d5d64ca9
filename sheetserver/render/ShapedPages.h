// Pages turned into runs of glyphs of the font set, and the font subsets
// those runs need: what the PDF and XPS back ends share. Glyph numbers in
// the runs are those of the subsets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Drawing.h"
#include "FontSet.h"

namespace sheet::render {

struct GlyphRun {
    int face = 0;
    double x = 0;         // left end of the baseline, points from the page's left
    double baseline = 0;  // points from the page's top
    double size = 11;     // font size in points
    std::vector<uint16_t> glyphs;  // subset glyph numbers
    std::u32string characters;     // one per glyph
};

struct ShapedPage {
    double width = 0, height = 0;
    std::vector<GlyphRun> runs;
    const std::vector<LineItem>* lines = nullptr;  // the layout's, not copied
};

struct FaceSubset {
    int face = 0;
    std::vector<uint8_t> file;
    std::map<uint16_t, char32_t> characters;  // by subset glyph number
    std::map<uint16_t, double> advances;      // thousandths of the size, by subset glyph number
};

struct ShapedDocument {
    std::vector<ShapedPage> pages;
    std::vector<FaceSubset> fonts;  // by face number, faces that are used
};

// A number in plain decimal notation with at most that many decimals,
// trailing zeros dropped, as the page description formats write them.
std::string DecimalText(double value, int decimals);

ShapedDocument ShapePages(const std::vector<PageDrawing>& pages, const FontSet& fonts,
                          TrueTypeFont::SubsetKind kind);

}  // namespace sheet::render
