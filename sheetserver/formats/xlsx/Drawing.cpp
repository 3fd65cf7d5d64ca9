/*
 * Reads a drawing part for the anchors that hold charts, giving each one's place and size in
 * points, and finds the next unused shape id, keeping the text so that later edits can be made on
 * it. New charts are written as absolute anchors around a graphic frame that points at the chart
 * through a relationship id. InsertAnchors places such anchors in a drawing that was read,
 * DrawingXml and ChartSheetDrawingXml build new drawing parts, and ChartSheetXml a chart sheet
 * referring to one. AddDrawingReference puts the worksheet's drawing element where the schema's
 * element order allows.
 */
#include "formats/xlsx/Drawing.h"

#include <algorithm>
#include <cstdlib>

#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {
namespace {

using Node = xml::XmlReader::Node;

// One point is 12700 EMU, so an offset of 127000 is 10 points.
constexpr double kEmuPerPoint = 12700;
// Cells at the default size: 64 by 20 pixels at 96 dpi.
constexpr double kDefaultColumnPoints = 48;
constexpr double kDefaultRowPoints = 15;

constexpr std::string_view kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kDrawingNamespaces =
    "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\"";
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The three anchor kinds of a spreadsheet drawing; any other child of the root is passed over by
// ReadDrawing.
bool IsAnchor(std::string_view name) {
    return name == "twoCellAnchor" || name == "oneCellAnchor" || name == "absoluteAnchor";
}

// A missing attribute, or one that does not start with a number, reads as 0.
double Number(const xml::XmlReader& reader, std::string_view attribute) {
    std::string value;
    return reader.GetAttribute(attribute, value) ? std::strtod(value.c_str(), nullptr) : 0;
}

// Reads one anchor from its start tag to its end tag; `chart` is set when
// it holds a chart.
bool ReadAnchor(xml::XmlReader& reader, ChartAnchorAsRead& anchor, bool& chart, uint32_t& nextShapeId) {
    // depth is the anchor's own depth; the first end element that leaves the reader above it is
    // the anchor's end tag and ends the loop.
    anchor.span.start = CurrentTag(reader);
    const int depth = reader.Depth();
    std::string marker;  // "from" or "to" while inside one
    double markerValues[4] = {};  // col, colOff, row, rowOff
    bool hasSize = false;
    while (true) {
        Node node = reader.Next();
        // Running out of input inside an anchor counts as malformed, like a reader error.
        if (node == Node::Error || node == Node::End) return false;
        std::string_view name = reader.LocalName();
        if (node == Node::EndElement) {
            if (reader.Depth() < depth) break;
            if (name == "from") {
                // Markers are converted as if every column and row had the default size, whatever
                // the sheet sets: from col 2 with colOff 127000 gives left 2*48 + 10 = 106 points.
                anchor.left = markerValues[0] * kDefaultColumnPoints + markerValues[1] / kEmuPerPoint;
                anchor.top = markerValues[2] * kDefaultRowPoints + markerValues[3] / kEmuPerPoint;
            }
            // The size comes from the to marker less the from position, unless an ext child of the
            // anchor was already seen.
            if (name == "to" && !hasSize) {
                anchor.width = markerValues[0] * kDefaultColumnPoints + markerValues[1] / kEmuPerPoint - anchor.left;
                anchor.height = markerValues[2] * kDefaultRowPoints + markerValues[3] / kEmuPerPoint - anchor.top;
            }
            if (name == "from" || name == "to") marker.clear();
            continue;
        }
        if (node != Node::StartElement) continue;
        // Markers, pos and ext count only as direct children of the anchor, so the same names
        // deeper down, such as the ext inside a frame's xfrm, are ignored.
        if (reader.Depth() == depth + 1 && (name == "from" || name == "to")) {
            marker = name;
            std::fill(std::begin(markerValues), std::end(markerValues), 0.0);
        } else if (!marker.empty() && (name == "col" || name == "colOff" || name == "row" || name == "rowOff")) {
            std::string text;
            if (!reader.ReadElementText(text)) return false;
            // The slot follows the layout of markerValues: col 0, colOff 1, row 2, rowOff 3.
            const int slot = name == "col" ? 0 : name == "colOff" ? 1 : name == "row" ? 2 : 3;
            markerValues[slot] = std::strtod(text.c_str(), nullptr);
        } else if (reader.Depth() == depth + 1 && name == "pos") {
            anchor.left = Number(reader, "x") / kEmuPerPoint;
            anchor.top = Number(reader, "y") / kEmuPerPoint;
        } else if (reader.Depth() == depth + 1 && name == "ext") {
            anchor.width = Number(reader, "cx") / kEmuPerPoint;
            anchor.height = Number(reader, "cy") / kEmuPerPoint;
            hasSize = true;
        } else if (name == "cNvPr") {
            std::string id;
            // Each cNvPr id in an anchor raises nextShapeId to one past the largest seen, so a new
            // frame gets an id no object uses.
            if (reader.GetAttribute("id", id))
                nextShapeId = std::max<uint32_t>(nextShapeId, uint32_t(std::strtoul(id.c_str(), nullptr, 10)) + 1);
            // Only the first cNvPr in the anchor gives its name and name span; later ones, in
            // nested shapes, do not.
            if (anchor.nameAttribute.present) continue;
            anchor.nameAttribute = SpanOf(reader, "name");
            reader.GetAttribute("name", anchor.name);
        } else if (name == "chart" && reader.GetAttribute("id", anchor.chartRelationshipId)) {
            chart = true;
        }
    }
    anchor.span.end = reader.NodeEnd();
    return true;
}

// Adding 0.5 before truncating rounds to the nearest EMU for non-negative points: 10 points gives
// 127000.
std::string Emu(double points) { return std::to_string(static_cast<long long>(points * kEmuPerPoint + 0.5)); }

// p is the drawing's prefix with its colon, such as "xdr:", or empty; the frame's own xfrm is all
// zero, its place coming from the anchor around it.
std::string GraphicFrame(std::string_view p, std::wstring_view name, uint32_t shapeId, std::string_view chartId) {
    // The DrawingML namespace is declared here: a drawing may bind it only
    // inside its other anchors.
    std::string out = "<" + std::string(p) + "graphicFrame macro=\"\" xmlns:a=\"" + std::string(kDrawingMain) + "\"><" + std::string(p) + "nvGraphicFramePr><" +
                      std::string(p) + "cNvPr id=\"" + std::to_string(shapeId) + "\" name=\"";
    xml::AppendEscapedAttribute(out, name);
    out += "\"/><" + std::string(p) + "cNvGraphicFramePr/></" + std::string(p) + "nvGraphicFramePr><" +
           std::string(p) + "xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></" + std::string(p) +
           "xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
           "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" xmlns:r=\"" +
           std::string(kRelationshipsNamespace) + "\" r:id=\"" + std::string(chartId) +
           "\"/></a:graphicData></a:graphic></" + std::string(p) + "graphicFrame>";
    return out;
}

std::string AbsoluteAnchor(std::string_view p, double left, double top, double width, double height,
                           std::wstring_view name, uint32_t shapeId, std::string_view chartId) {
    const std::string q(p);
    // pos and ext give place and size directly, so the anchor needs no cell sizes.
    return "<" + q + "absoluteAnchor><" + q + "pos x=\"" + Emu(left) + "\" y=\"" + Emu(top) + "\"/><" + q +
           "ext cx=\"" + Emu(width) + "\" cy=\"" + Emu(height) + "\"/>" + GraphicFrame(p, name, shapeId, chartId) +
           "<" + q + "clientData/></" + q + "absoluteAnchor>";
}

// Worksheet elements that come after <drawing>, in the order of the schema.
bool FollowsDrawing(std::string_view name) {
    // The drawing element goes before the first of these found among the worksheet's children.
    return name == "legacyDrawing" || name == "legacyDrawingHF" || name == "drawingHF" || name == "picture" ||
           name == "oleObjects" || name == "controls" || name == "webPublishItems" || name == "tableParts" ||
           name == "extLst";
}

}  // namespace

bool ReadDrawing(std::string_view partName, std::string xml, DrawingAsRead& out, std::string& error) {
    DrawingAsRead result;
    result.partName = partName;
    result.xml = std::move(xml);
    xml::XmlReader reader(result.xml);
    auto fail = [&] {
        error = std::string(partName) + ": " + (reader.Error().empty() ? "malformed drawing" : reader.Error());
        return false;
    };
    while (true) {
        Node node = reader.Next();
        if (node == Node::Error) return fail();
        if (node == Node::End) break;
        // An end tag at depth 0 is the root's, so new anchors go just before it.
        if (node == Node::EndElement && reader.Depth() == 0) result.insertAt = reader.NodeBegin();
        if (node != Node::StartElement) continue;
        if (reader.Depth() == 1) {
            // The root's prefix is kept so that anchors written into this drawing use the same
            // one.
            result.prefix = PrefixOf(reader.Name());
            result.root = CurrentTag(reader);
            result.emptyRoot = reader.IsEmptyElement();
            continue;
        }
        // Only the root's direct children are anchors; ReadAnchor consumes each one, non-chart
        // anchors included, so their shape ids still count.
        if (reader.Depth() != 2 || !IsAnchor(reader.LocalName())) continue;
        ChartAnchorAsRead anchor;
        bool chart = false;
        if (!ReadAnchor(reader, anchor, chart, result.nextShapeId)) return fail();
        if (chart) result.charts.push_back(std::move(anchor));
    }
    // out is replaced only when the whole part reads.
    out = std::move(result);
    return true;
}

void InsertAnchors(const DrawingAsRead& drawing, xml::TextEdits& edits, const std::string& anchors) {
    if (anchors.empty()) return;
    // A root with content takes the anchors just before its end tag.
    if (!drawing.emptyRoot) {
        edits.Insert(drawing.insertAt, anchors);
        return;
    }
    const std::string_view xml = drawing.xml;
    // For a self-closing root the name is cut from the tag text, after "<" up to the first space,
    // slash or ">", so "<xdr:wsDr/>" yields "xdr:wsDr" and the replacement ends in a matching end
    // tag.
    const size_t nameBegin = drawing.root.begin + 1;
    const size_t nameEnd = xml.find_first_of(" \t\r\n/>", nameBegin);
    edits.Replace(drawing.root.CloseAt(), drawing.root.end,
                  ">" + anchors + "</" + std::string(xml.substr(nameBegin, nameEnd - nameBegin)) + ">");
}

std::string ChartAnchorXml(std::string_view prefix, const ChartObject& object, uint32_t shapeId,
                           std::string_view chartRelationshipId) {
    return AbsoluteAnchor(prefix, object.left, object.top, object.width, object.height, object.name, shapeId,
                          chartRelationshipId);
}

std::string DrawingXml(const std::string& anchors) {
    // A new drawing binds its namespace to xdr, so anchors written into it need the prefix "xdr:".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<xdr:wsDr " +
           std::string(kDrawingNamespaces) + ">" + anchors + "</xdr:wsDr>";
}

std::string ChartSheetDrawingXml(std::string_view chartRelationshipId) {
    // The size of the sheet's printed page; the application scales it to the window.
    return DrawingXml(AbsoluteAnchor("xdr:", 0, 0, 731.75, 477.85, L"Chart 1", 2, chartRelationshipId));
}

std::string ChartSheetXml(std::string_view drawingRelationshipId) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           std::string(kRelationshipsNamespace) +
           "\"><sheetPr/><sheetViews><sheetView zoomToFit=\"1\" workbookViewId=\"0\"/></sheetViews>"
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
           "<drawing r:id=\"" + std::string(drawingRelationshipId) + "\"/></chartsheet>";
}

bool AddDrawingReference(std::string& worksheetXml, std::string_view relationshipId, std::string& error) {
    xml::XmlReader reader(worksheetXml);
    std::string prefix;
    size_t insertAt = std::string::npos;
    bool emptyRoot = false;
    TagSpan root;
    // The scan ends once the place to insert is known: before the first child that follows
    // drawing, or else before the root's end tag.
    while (insertAt == std::string::npos) {
        Node node = reader.Next();
        // Reaching the end of input before either place was found means the root never closed.
        if (node == Node::Error || node == Node::End) {
            error = "the worksheet markup could not be read: " + reader.Error();
            return false;
        }
        if (node == Node::EndElement && reader.Depth() == 0) insertAt = reader.NodeBegin();
        if (node != Node::StartElement) continue;
        if (reader.Depth() == 1) {
            prefix = PrefixOf(reader.Name());
            root = CurrentTag(reader);
            emptyRoot = reader.IsEmptyElement();
            if (emptyRoot) break;
            continue;
        }
        // Other children of the root are skipped whole, so nothing nested in them is taken for a
        // worksheet child.
        if (FollowsDrawing(reader.LocalName())) insertAt = reader.NodeBegin();
        else if (!reader.SkipElement()) {
            error = "the worksheet markup could not be read: " + reader.Error();
            return false;
        }
    }
    // r is declared on the element itself, so the reference resolves whether or not the root binds
    // that prefix.
    std::string element = "<" + prefix + "drawing xmlns:r=\"" + std::string(kRelationshipsNamespace) + "\" r:id=\"" +
                          std::string(relationshipId) + "\"/>";
    xml::TextEdits edits;
    if (emptyRoot) {
        // A self-closing root is opened and closed under the name prefix plus worksheet, with the
        // drawing element as its only content.
        const std::string name = prefix + "worksheet";
        edits.Replace(root.CloseAt(), root.end, ">" + element + "</" + name + ">");
    } else {
        edits.Insert(insertAt, element);
    }
    std::string edited;
    // The edits are applied to a copy, and worksheetXml is replaced only when that succeeds.
    if (!edits.Apply(worksheetXml, edited)) {
        error = "the worksheet markup could not be updated";
        return false;
    }
    worksheetXml = std::move(edited);
    return true;
}

}  // namespace sheet::xlsx
