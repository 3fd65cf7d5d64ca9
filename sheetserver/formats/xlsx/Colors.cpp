/*
 * Turns the colour forms of the styles parts into the BGR integers the model keeps, and back into
 * ARGB text. A theme part is read into the theme table of a ColorContext, beside the indexed
 * palette, and both ResolveColor overloads look indexes up in that context. The XML overload only
 * reads the attributes and hands them to the overload taking parts, which picks the table entry,
 * applies the tint and swaps the byte order.
 */
#include "formats/xlsx/Colors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sheet::xlsx {
namespace {

// Swaps the red and blue bytes, so RGB 0x112233 becomes BGR 0x332211; anything above the low three
// bytes is dropped.
int32_t BgrOf(uint32_t rgb) {
    return int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Eight digits at most, so an ARGB value such as "FF112233" still fits in 32 bits; an empty text
// or any non-hex character fails, and value may then hold a partial number.
bool ParseHex(std::string_view text, uint32_t& value) {
    if (text.empty() || text.size() > 8) return false;
    value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * 16 + uint32_t(digit);
    }
    return true;
}

// A tint between -1 and 1 darkens or lightens a colour in HLS space,
// keeping its hue and saturation.
uint32_t ApplyTint(uint32_t rgb, double tint) {
    double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    double high = std::max({r, g, b}), low = std::min({r, g, b});
    double lightness = (high + low) / 2, hue = 0, saturation = 0;
    if (high != low) {
        double d = high - low;
        saturation = lightness > 0.5 ? d / (2 - high - low) : d / (high + low);
        if (high == r) hue = (g - b) / d + (g < b ? 6 : 0);
        else if (high == g) hue = (b - r) / d + 2;
        else hue = (r - g) / d + 4;
        hue /= 6;
    }
    // A negative tint scales lightness toward 0 and a positive one toward 1: lightness 0.5 with
    // tint 0.5 gives 0.5*0.5+0.5 = 0.75, and with tint -0.5 gives 0.25.
    lightness = tint < 0 ? lightness * (1 + tint) : lightness * (1 - tint) + tint;
    auto channel = [&](double t) {
        double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
        double p = 2 * lightness - q;
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    double nr = lightness, ng = lightness, nb = lightness;
    if (saturation != 0) {
        nr = channel(hue + 1.0 / 3);
        ng = channel(hue);
        nb = channel(hue - 1.0 / 3);
    }
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (byte(nr) << 16) | (byte(ng) << 8) | byte(nb);
}

}  // namespace

std::vector<uint32_t> DefaultIndexedPalette() {
    return {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
        0x000000, 0xFFFFFF,  // 64 and 65: the system's text and window colours
    };
}

std::vector<uint32_t> ReadThemeColors(std::string_view themeXml) {
    // The scheme lists dk1, lt1, dk2, lt2, accent1..6, hlink, folHlink.
    std::vector<uint32_t> scheme;
    xml::XmlReader reader(themeXml);
    bool inScheme = false;
    while (true) {
        auto node = reader.Next();
        // Reading stops at the end of the first clrScheme, at the end of input or on a reader
        // error, keeping whatever was collected so far.
        if (node == xml::XmlReader::Node::End || node == xml::XmlReader::Node::Error) break;
        if (node == xml::XmlReader::Node::EndElement && reader.LocalName() == "clrScheme") break;
        if (node != xml::XmlReader::Node::StartElement) continue;
        if (reader.LocalName() == "clrScheme") {
            inScheme = true;
            continue;
        }
        if (!inScheme) continue;
        std::string value;
        uint32_t rgb = 0;
        // Only srgbClr values and the lastClr of sysClr add an entry; any other colour element, or
        // a value that does not parse, adds nothing.
        if (reader.LocalName() == "srgbClr" && reader.GetAttribute("val", value) && ParseHex(value, rgb))
            scheme.push_back(rgb);
        else if (reader.LocalName() == "sysClr" && reader.GetAttribute("lastClr", value) && ParseHex(value, rgb))
            scheme.push_back(rgb);
    }
    // Fewer than four colours cannot be put into theme order, so the whole result is dropped.
    if (scheme.size() < 4) return {};
    // Theme indexes swap the dark and light pairs: 0 is lt1, 1 is dk1.
    std::swap(scheme[0], scheme[1]);
    std::swap(scheme[2], scheme[3]);
    return scheme;
}

int32_t ResolveColor(const xml::XmlReader& element, const ColorContext& context) {
    std::string value;
    double tint = 0;
    // A tint that does not parse reads as 0, which leaves the colour unchanged.
    if (element.GetAttribute("tint", value)) tint = std::strtod(value.c_str(), nullptr);
    // rgb is checked before theme and theme before indexed, so an element carrying several uses
    // the first in that order; an rgb that does not parse gives black.
    if (element.GetAttribute("rgb", value)) {
        uint32_t rgb = 0;
        return ParseHex(value, rgb) ? ResolveColor(ColorKind::Rgb, rgb, tint, context) : 0;
    }
    if (element.GetAttribute("theme", value))
        return ResolveColor(ColorKind::Theme, uint32_t(std::strtoul(value.c_str(), nullptr, 10)), tint, context);
    if (element.GetAttribute("indexed", value))
        return ResolveColor(ColorKind::Indexed, uint32_t(std::strtoul(value.c_str(), nullptr, 10)), tint, context);
    // An element with none of the three attributes, such as an auto colour, resolves to 0, black.
    return 0;
}

int32_t ResolveColor(ColorKind kind, uint32_t value, double tint, const ColorContext& context) {
    uint32_t rgb = value & 0xFFFFFF;  // an alpha byte is not kept
    if (kind != ColorKind::Rgb) {
        const std::vector<uint32_t>& table = kind == ColorKind::Theme ? context.theme : context.indexed;
        // An index past the end of its table, which includes any theme index when the theme table
        // is empty, gives black.
        if (value >= table.size()) return 0;
        rgb = table[value];
    }
    // Tints outside -1..1 are ignored rather than clamped.
    if (tint != 0 && tint >= -1 && tint <= 1) rgb = ApplyTint(rgb, tint);
    return BgrOf(rgb);
}

// Unpacks the BGR bytes into red, green, blue order behind an opaque alpha: BGR 0x332211 gives
// "FF112233".
std::string ArgbText(int32_t bgr) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "FF%02X%02X%02X", unsigned(bgr & 0xFF), unsigned((bgr >> 8) & 0xFF),
                  unsigned((bgr >> 16) & 0xFF));
    return buffer;
}

}  // namespace sheet::xlsx
