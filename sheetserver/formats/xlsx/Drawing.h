// Drawing parts (the layer of a worksheet or chart sheet that holds charts,
// pictures and shapes): the charts they anchor, read so that the model can
// count, name and delete them, and the markup of new drawings, anchors and
// chart sheets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xlsx/Markup.h"
#include "formats/xlsx/Package.h"
#include "model/Workbook.h"

namespace sheet::xlsx {

// One anchor of a drawing that holds a chart.
struct ChartAnchorAsRead {
    ElementSpan span;             // the whole anchor element
    AttributeSpan nameAttribute;  // of its cNvPr
    std::wstring name;
    std::string chartRelationshipId;
    double left = 0, top = 0, width = 0, height = 0;  // points; from cells at default sizes
};

struct DrawingAsRead {
    std::string partName;  // empty when the sheet has none
    std::string relationshipId;  // the sheet's relationship to it
    std::string xml;
    std::string prefix;    // of its elements ("xdr:")
    size_t insertAt = 0;   // before the end tag of the root
    bool emptyRoot = false;  // "<wsDr/>": anchors go in place of its "/>"
    TagSpan root;
    uint32_t nextShapeId = 2;
    Relationships relationships;
    std::vector<ChartAnchorAsRead> charts;
};

bool ReadDrawing(std::string_view partName, std::string xml, DrawingAsRead& out, std::string& error);
// Adds anchors at the end of a drawing read before.
void InsertAnchors(const DrawingAsRead& drawing, xml::TextEdits& edits, const std::string& anchors);

// An anchor at a position and size in points holding the chart that
// `chartRelationshipId` leads to.
std::string ChartAnchorXml(std::string_view prefix, const ChartObject& object, uint32_t shapeId,
                           std::string_view chartRelationshipId);
// A drawing holding one anchor; for a chart sheet the chart fills the sheet.
std::string DrawingXml(const std::string& anchors);
std::string ChartSheetDrawingXml(std::string_view chartRelationshipId);
// A chart sheet part that shows its drawing.
std::string ChartSheetXml(std::string_view drawingRelationshipId);
// The <drawing> element a worksheet refers to its drawing with, put in its
// place among the worksheet's elements; false for markup that is not a
// worksheet.
bool AddDrawingReference(std::string& worksheetXml, std::string_view relationshipId, std::string& error);

}  // namespace sheet::xlsx
