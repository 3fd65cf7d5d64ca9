// The codes that legacy and binary workbooks share for cell formats: the
// built-in colour palette, alignment, underline and text rotation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Workbook.h"

namespace sheet::xls {

// What makes one font record of a cell format.
struct FontKey {
    std::wstring name;
    double size;
    bool bold, italic;
    int32_t color, underline;
    // The defaulted comparison orders keys member by member in declaration order, name first.
    // FontKey can therefore key an ordered map, and two formats with equal font fields compare
    // equal.
    auto operator<=>(const FontKey&) const = default;

    // Of copies the six font fields of a format and ApplyTo writes them back, so ApplyTo(Of(f))
    // onto another format gives it f's font unchanged.
    static FontKey Of(const CellFormat& format) {
        return {format.fontName, format.fontSize, format.bold, format.italic, format.color, format.underline};
    }
    void ApplyTo(CellFormat& format) const {
        format.fontName = name;
        format.fontSize = size;
        format.bold = bold;
        format.italic = italic;
        format.color = color;
        format.underline = underline;
    }
};

// The built-in palette of colour indices 8 to 63, as RGB.
inline constexpr uint32_t kDefaultPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};
// kDefaultPalette[0] is colour index 8, so index i reads entry i minus 8.
inline constexpr uint16_t kFirstPaletteIndex = 8;
inline constexpr uint16_t kAutomaticColor = 0x7FFF;

// Swaps the low and high colour bytes and drops any bits above 24: 0x123456 becomes 0x563412.
inline int32_t RgbToBgr(uint32_t rgb) {
    return static_cast<int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

// Model codes (the automation interface's) and their BIFF codes, the same in
// BIFF8 and BIFF12.
struct CodePair {
    int32_t model;
    uint8_t biff;
};
inline constexpr CodePair kHorizontal[] = {{1, 0},     {-4131, 1}, {-4108, 2}, {-4152, 3},
                                    {5, 4},     {-4130, 5}, {7, 6},     {-4117, 7}};
inline constexpr CodePair kVertical[] = {{-4160, 0}, {-4108, 1}, {-4107, 2}, {-4130, 3}, {-4117, 4}};
inline constexpr CodePair kUnderline[] = {{-4142, 0}, {2, 1}, {-4119, 2}, {4, 0x21}, {5, 0x22}};
inline constexpr int32_t kStackedOrientation = -4166;
inline constexpr uint8_t kStackedRotation = 255;

// A linear search that returns the first pair whose model code matches; a code not in the table
// gives the fallback.
template <size_t N>
uint8_t ToBiff(const CodePair (&pairs)[N], int32_t model, uint8_t fallback) {
    for (const CodePair& pair : pairs)
        if (pair.model == model) return pair.biff;
    return fallback;
}

// The reverse lookup by BIFF code, also first match. -4108 sits in both alignment tables with
// different BIFF codes, so the table passed decides the result.
template <size_t N>
int32_t ToModel(const CodePair (&pairs)[N], uint8_t biff, int32_t fallback) {
    for (const CodePair& pair : pairs)
        if (pair.biff == biff) return pair.model;
    return fallback;
}

// Angles up to 90 map to themselves, capped at 90. Negative angles become 90 minus the angle, so
// -45 gives 135 and anything below -90 gives 180.
inline uint8_t RotationOf(int32_t orientation) {
    if (orientation == kStackedOrientation) return kStackedRotation;
    if (orientation >= 0) return static_cast<uint8_t>(std::min(orientation, 90));
    return static_cast<uint8_t>(90 - std::max(orientation, -90));
}

// The inverse of RotationOf: 135 gives 90 - 135 = -45, and 181 to 254 give 0.
inline int32_t OrientationOf(uint8_t rotation) {
    if (rotation == kStackedRotation) return kStackedOrientation;
    if (rotation <= 90) return rotation;
    if (rotation <= 180) return 90 - rotation;
    return 0;
}

}  // namespace sheet::xls
