// The XPS back end: pages of a layout as an XPS package (a fixed document
// sequence with one fixed document), each page drawn with Glyphs elements
// that carry the text and reference subset TrueType fonts stored in the
// package, and Path elements for the gridlines.
#pragma once

#include <string>

#include "render/Drawing.h"
#include "render/FontSet.h"

namespace sheet::render {

// The package's bytes; false, with the reason, when it cannot be built.
bool WriteXps(const std::vector<PageDrawing>& pages, const FontSet& fonts, std::string& package, std::wstring& error);

}  // namespace sheet::render
