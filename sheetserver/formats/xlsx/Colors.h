// Font colours as the styles part writes them (an RGB value, an entry of
// the indexed palette, or a theme colour with a tint) and as the model
// keeps them (BGR, as the automation interface reports colours).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/XmlReader.h"

namespace sheet::xlsx {

struct ColorContext {
    std::vector<uint32_t> theme;    // RGB by theme index: lt1, dk1, lt2, dk2, accent1..6, hlink, folHlink
    std::vector<uint32_t> indexed;  // RGB by palette index
};

// The built-in 64-colour palette.
std::vector<uint32_t> DefaultIndexedPalette();

// The theme colours of a theme part; empty when it has none we understand.
std::vector<uint32_t> ReadThemeColors(std::string_view themeXml);

// The BGR colour of a <color> element at the reader's position; black
// for "auto" and for references that lead nowhere.
int32_t ResolveColor(const xml::XmlReader& colorElement, const ColorContext& context);

// The same for a colour given by its parts, as the binary styles part
// stores them: an RGB value, or a theme or palette index, and a tint
// between -1 and 1.
enum class ColorKind { Rgb, Theme, Indexed };
int32_t ResolveColor(ColorKind kind, uint32_t value, double tint, const ColorContext& context);

// "FFRRGGBB" for a BGR colour.
std::string ArgbText(int32_t bgr);

}  // namespace sheet::xlsx
