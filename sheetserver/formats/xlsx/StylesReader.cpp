/*
 * Reads the styles part into a StylesIndex and into one CellFormat per cellXfs entry. The index
 * records where the numFmts, fonts and cellXfs lists and their entries sit in the markup. A single
 * pass of the reader tracks which depth-2 list it is in, and helpers read each font and xf,
 * recording the span of every child element. After the pass, each format takes its font fields
 * from the font its fontId selects, and its number format from the custom list or the built-in
 * table. An indexed palette redefined in the part is read first, so colors resolve against it.
 */
#include "formats/xlsx/NumberFormats.h"
#include "formats/xlsx/StyleNames.h"
#include "formats/xlsx/Styles.h"

#include <cstdlib>

namespace sheet::xlsx {
namespace {

using Node = xml::XmlReader::Node;

uint32_t UnsignedAttribute(const xml::XmlReader& reader, std::string_view name) {
    std::string value;
    // A missing attribute gives 0, and so does text that strtoul cannot parse.
    if (!reader.GetAttribute(name, value)) return 0;
    return uint32_t(std::strtoul(value.c_str(), nullptr, 10));
}

// A flag element such as <b/>: present means on unless val says otherwise.
bool FlagValue(const xml::XmlReader& reader) {
    std::string value;
    // <b/> and <b val="1"/> are on; <b val="0"/> is off.
    return !reader.GetAttribute("val", value) || IsTrueValue(value);
}

// At an element's start tag: reads it through its end, recording its span.
bool ReadChild(xml::XmlReader& reader, std::vector<ChildElement>& children) {
    ChildElement child;
    child.localName.assign(reader.LocalName());
    child.span.start = CurrentTag(reader);
    if (!reader.SkipElement()) return false;
    // The span ends where the reader stands after skipping the element, so it covers the whole
    // child.
    child.span.end = reader.NodeEnd();
    children.push_back(std::move(child));
    return true;
}

// At <font>: reads the font through its end tag.
bool ReadFont(xml::XmlReader& reader, const ColorContext& colors, FontAsRead& font) {
    font.span.start = CurrentTag(reader);
    int depth = reader.Depth();
    for (auto step = reader.NextChild(depth); step != xml::XmlReader::ChildStep::End; step = reader.NextChild(depth)) {
        if (step == xml::XmlReader::ChildStep::Failed) return false;
        std::string_view name = reader.LocalName();
        std::string value;
        // Every child, recognised or not, is still recorded and skipped by ReadChild below, so its
        // attributes must be read here before the reader moves past it.
        if (name == "b") font.bold = FlagValue(reader);
        else if (name == "i") font.italic = FlagValue(reader);
        else if (name == "u") font.underline = reader.GetAttribute("val", value) ? UnderlineFromName(value) : 2;
        else if (name == "sz" && reader.GetAttribute("val", value)) font.size = std::strtod(value.c_str(), nullptr);
        else if (name == "name") {
            std::wstring fontName;
            if (reader.GetAttribute("val", fontName)) font.name = std::move(fontName);
        }
        else if (name == "color") font.color = ResolveColor(reader, colors);
        if (!ReadChild(reader, font.children)) return false;
    }
    font.span.end = reader.NodeEnd();
    return true;
}

// At <xf>: reads the cell format through its end tag.
bool ReadXf(xml::XmlReader& reader, XfAsRead& xf, CellFormat& format) {
    xf.span.start = CurrentTag(reader);
    // Attributes are kept with their raw values, in the order written.
    for (const auto& attr : reader.Attributes()) xf.attributes.emplace_back(attr.name, attr.raw);
    xf.numFmtId = UnsignedAttribute(reader, "numFmtId");
    xf.fontId = UnsignedAttribute(reader, "fontId");
    int depth = reader.Depth();
    for (auto step = reader.NextChild(depth); step != xml::XmlReader::ChildStep::End; step = reader.NextChild(depth)) {
        if (step == xml::XmlReader::ChildStep::Failed) return false;
        if (reader.LocalName() == "alignment") {
            std::string value;
            if (reader.GetAttribute("horizontal", value)) format.horizontalAlignment = HorizontalFromName(value);
            if (reader.GetAttribute("vertical", value)) format.verticalAlignment = VerticalFromName(value);
            if (reader.GetAttribute("wrapText", value)) format.wrapText = IsTrueValue(value);
            if (reader.GetAttribute("shrinkToFit", value)) format.shrinkToFit = IsTrueValue(value);
            // indent and textRotation go through atoi, so non-numeric text reads as 0.
            if (reader.GetAttribute("indent", value)) format.indentLevel = std::atoi(value.c_str());
            if (reader.GetAttribute("textRotation", value))
                format.orientation = OrientationFromRotation(std::atoi(value.c_str()));
        }
        if (!ReadChild(reader, xf.children)) return false;
    }
    xf.span.end = reader.NodeEnd();
    return true;
}

StyleList ListAt(const xml::XmlReader& reader) {
    StyleList list;
    list.present = true;
    // Only the start and the count attribute are known here; span.end and closeBegin are filled in
    // when ReadStyles meets the list's end tag.
    list.span.start = CurrentTag(reader);
    list.count = SpanOf(reader, "count");
    return list;
}

// A styles part may redefine the indexed palette.
std::vector<uint32_t> ReadIndexedPalette(std::string_view xml) {
    std::vector<uint32_t> palette = DefaultIndexedPalette();
    // Checking the raw text first avoids a second parse for parts without a custom palette.
    if (xml.find("indexedColors") == xml.npos) return palette;
    std::vector<uint32_t> custom;
    xml::XmlReader reader(xml);
    bool inside = false;
    for (Node node = reader.Next(); node != Node::End && node != Node::Error; node = reader.Next()) {
        // Reading stops at the end of the first indexedColors list.
        if (node == Node::EndElement && reader.LocalName() == "indexedColors") break;
        if (node != Node::StartElement) continue;
        if (reader.LocalName() == "indexedColors") inside = true;
        std::string rgb;
        if (inside && reader.LocalName() == "rgbColor" && reader.GetAttribute("rgb", rgb))
            custom.push_back(uint32_t(std::strtoul(rgb.c_str(), nullptr, 16)) & 0xFFFFFF);
    }
    // Custom entries replace the defaults from the front; a short list leaves the later defaults
    // in place, and entries beyond the palette's size are ignored.
    for (size_t i = 0; i < custom.size() && i < palette.size(); ++i) palette[i] = custom[i];
    return palette;
}

}  // namespace

bool ReadStyles(std::string_view partName, std::string_view xml, const ColorContext& themeColors,
                StylesIndex& index, std::vector<CellFormat>& formats, std::string& error) {
    // A copy, so the palette from this part changes only the colors resolved here.
    ColorContext colors = themeColors;
    colors.indexed = ReadIndexedPalette(xml);
    StylesIndex result;
    std::vector<CellFormat> xfFormats;
    auto fail = [&](const xml::XmlReader& reader) {
        error = std::string(partName) + ": " + (reader.Error().empty() ? "malformed styles" : reader.Error());
        return false;
    };
    xml::XmlReader reader(xml);
    std::string_view list;  // the list element the reader is in
    while (true) {
        Node node = reader.Next();
        if (node == Node::Error) return fail(reader);
        if (node == Node::End) break;
        // End tags of the stylesheet's children arrive at reader depth 1; for the three tracked
        // lists, the end tag's position completes their span.
        if (node == Node::EndElement && reader.Depth() == 1) {
            StyleList* ended = reader.LocalName() == "numFmts"  ? &result.numFmts
                               : reader.LocalName() == "fonts"  ? &result.fonts
                               : reader.LocalName() == "cellXfs" ? &result.cellXfs
                                                                 : nullptr;
            if (ended) {
                ended->closeBegin = reader.NodeBegin();
                ended->span.end = reader.NodeEnd();
            }
            // Leaving any child of the stylesheet clears the current list, so elements of other
            // lists are never taken as fonts, xfs or number formats.
            list = {};
            continue;
        }
        if (node != Node::StartElement) continue;
        int depth = reader.Depth();
        std::string_view name = reader.LocalName();
        if (depth == 1) {
            if (name != "styleSheet") {
                error = std::string(partName) + ": not a styles part";
                return false;
            }
            result.prefix = PrefixOf(reader.Name());
            result.styleSheetContentBegin = reader.NodeEnd();
        } else if (depth == 2) {
            if (name == "numFmts") result.numFmts = ListAt(reader);
            else if (name == "fonts") result.fonts = ListAt(reader);
            else if (name == "cellXfs") result.cellXfs = ListAt(reader);
            else if (!reader.SkipElement()) return fail(reader);
            // After SkipElement the reader is no longer on a start tag, so list is set only for
            // the three tracked lists; a self-closing list has no entries, so list is cleared
            // again.
            if (reader.Current() == Node::StartElement) list = name;
            if (reader.IsEmptyElement()) list = {};
        } else if (depth == 3 && list == "numFmts" && name == "numFmt") {
            std::wstring code;
            // A missing formatCode stores an empty code, and a repeated numFmtId keeps the last
            // code read.
            reader.GetAttribute("formatCode", code);
            result.customNumberFormats[UnsignedAttribute(reader, "numFmtId")] = code;
        } else if (depth == 3 && list == "fonts" && name == "font") {
            FontAsRead font;
            if (!ReadFont(reader, colors, font)) return fail(reader);
            result.fontList.push_back(std::move(font));
        } else if (depth == 3 && list == "cellXfs" && name == "xf") {
            XfAsRead xf;
            CellFormat format;
            if (!ReadXf(reader, xf, format)) return fail(reader);
            result.xfList.push_back(std::move(xf));
            xfFormats.push_back(std::move(format));
        }
    }
    // Fonts and number formats come from their own lists.
    for (size_t i = 0; i < xfFormats.size(); ++i) {
        const XfAsRead& xf = result.xfList[i];
        CellFormat& format = xfFormats[i];
        // An out-of-range fontId leaves the CellFormat's own font defaults.
        if (xf.fontId < result.fontList.size()) {
            const FontAsRead& font = result.fontList[xf.fontId];
            format.fontName = font.name;
            format.fontSize = font.size;
            format.bold = font.bold;
            format.italic = font.italic;
            format.underline = font.underline;
            format.color = font.color;
        }
        auto custom = result.customNumberFormats.find(xf.numFmtId);
        if (custom != result.customNumberFormats.end()) format.numberFormat = custom->second;
        else format.numberFormat = BuiltInNumberFormat(xf.numFmtId).value_or(L"General");
    }
    // A part without cellXfs entries still yields one default format, so index 0 exists in every
    // successful result.
    if (xfFormats.empty()) xfFormats.emplace_back();
    // The outputs are assigned only on success; on any failure, index and formats are left as they
    // were.
    index = std::move(result);
    formats = std::move(xfFormats);
    return true;
}

std::string DefaultStylesXml() {
    // The single font here, Calibri 11, matches FontAsRead's defaults.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\"/>"
           "</styleSheet>";
}

}  // namespace sheet::xlsx
