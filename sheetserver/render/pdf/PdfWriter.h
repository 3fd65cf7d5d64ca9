// The PDF back end: pages of a layout written as a PDF 1.4 file with
// embedded, subset TrueType fonts (CID-keyed, so that every character the
// fonts cover can be drawn), a ToUnicode map for each font so that text can
// be extracted and searched, and the document properties in the info
// dictionary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/Drawing.h"
#include "render/FontSet.h"

namespace sheet::render {

struct PdfInfo {
    std::wstring title;
    std::wstring author;
    std::wstring subject;
    std::wstring keywords;
    std::wstring creator;
};

std::vector<uint8_t> WritePdf(const std::vector<PageDrawing>& pages, const FontSet& fonts, const PdfInfo& info);

}  // namespace sheet::render
