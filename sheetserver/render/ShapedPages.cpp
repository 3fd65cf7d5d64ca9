/*
 * Turns laid-out pages into positioned glyph runs and builds one font subset for each face those
 * runs use. Every page is shaped first, so that each face's subset sees every glyph in the
 * document. The runs carry original glyph numbers until the last pass rewrites them to subset
 * numbers. Each shaped page points at its source page's lines, so the pages passed in must outlive
 * the result.
 */
#include "ShapedPages.h"

#include <cstdio>

namespace sheet::render {

// printf rounds to the given decimals, then trailing zeros and a bare point are stripped: 2.5 with
// 2 decimals gives "2.50", then "2.5"; 3.0 gives "3"; -0.001 gives "-0.00", then "-0", which is
// returned as "0". With 0 decimals there is no point, so 120 keeps its zeros.
std::string DecimalText(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

ShapedDocument ShapePages(const std::vector<PageDrawing>& pages, const FontSet& fonts,
                          TrueTypeFont::SubsetKind kind) {
    ShapedDocument document;
    std::map<int, std::map<uint16_t, char32_t>> used;  // original glyphs by face
    for (const PageDrawing& page : pages) {
        ShapedPage shaped{page.width, page.height, {}, &page.lines};
        for (const TextItem& item : page.texts) {
            double x = item.x;
            for (FontSpan& span : fonts.Shape(item.text, item.font)) {
                auto& glyphs = used[span.face];
                // A glyph keeps the first character seen for it, and that character feeds the
                // subset's character map.
                for (size_t i = 0; i < span.glyphs.size(); ++i) glyphs.emplace(span.glyphs[i], span.characters[i]);
                shaped.runs.push_back({span.face, x, item.baseline, item.font.size, std::move(span.glyphs),
                                       std::move(span.characters)});
                x += span.width;
            }
        }
        document.pages.push_back(std::move(shaped));
    }

    std::map<int, std::map<uint16_t, uint16_t>> renumbering;
    for (const auto& [face, glyphs] : used) {
        const TrueTypeFont& font = *fonts.Face(face);
        TrueTypeFont::Subsetted subset = font.Subset(glyphs, kind);
        FaceSubset entry{face, std::move(subset.file), {}, {}};
        for (const auto& [glyph, character] : glyphs) {
            const uint16_t renumbered = subset.newGlyphs[glyph];
            entry.characters.emplace(renumbered, character);
            entry.advances.emplace(renumbered, font.Advance(glyph));
        }
        renumbering[face] = std::move(subset.newGlyphs);
        document.fonts.push_back(std::move(entry));
    }
    // Every run glyph was collected into used, so each has an entry in its face's renumbering.
    for (ShapedPage& page : document.pages)
        for (GlyphRun& run : page.runs)
            for (uint16_t& glyph : run.glyphs) glyph = renumbering[run.face][glyph];
    return document;
}

}  // namespace sheet::render
