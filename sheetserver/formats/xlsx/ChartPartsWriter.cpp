/*
 * Adds and removes package parts through the editor and keeps content-type overrides in step for
 * the chart, drawing and chart sheet parts it touches. WriteWorksheet matches a worksheet's chart
 * objects to the anchors of the drawing the sheet was read with, using the source recorded on each
 * chart. Matched anchors stay as written, with only a changed name edited in place; unmatched
 * anchors are cut out along with their chart parts; objects without a match get new anchors and
 * new chart parts. A worksheet that had no drawing gets a new drawing part and a relationship to
 * it. Part names all come from nameParts_.
 */
#include "formats/xlsx/ChartPartsWriter.h"

#include <algorithm>

#include "formats/xlsx/ChartPart.h"
#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {

// The markup is built from book_ now, so its caches hold the cells' current values.
std::string ChartPartsWriter::AddChartPart(const Chart& chart) {
    std::string part = nameParts_("xl/charts/chart");
    editor_.Put(part, ChartPartXml(book_, chart));
    types_.Set(part, ctype::kChart);
    return part;
}

// Replaces the whole relationships part of part with the edited set; returns false with a message
// when the edits cannot be applied.
bool ChartPartsWriter::PutRelationships(const RelationshipEdits& edits, std::string_view part, std::string& error) {
    std::string xml;
    if (!edits.Apply(xml)) {
        error = "the relationships of " + std::string(part) + " could not be updated";
        return false;
    }
    editor_.Put(RelationshipsPartOf(part), std::move(xml));
    return true;
}

// A part without a relationships part has no relationships, which is not an error.
bool ChartPartsWriter::LoadRelationships(std::string_view part, Relationships& rels, std::string& error) const {
    const zip::ZipEntry* entry = source_.archive.Find(RelationshipsPartOf(part));
    if (!entry) {
        rels = EmptyRelationships(part);
        return true;
    }
    std::string xml;
    return source_.archive.Extract(*entry, xml, error) && ParseRelationships(std::move(xml), part, rels, error);
}

// The relationship is added first so that the markup can name its id; the new part starts with no
// other relationships.
void ChartPartsWriter::PutLinkedPart(std::string_view part, std::string_view contentType, std::string_view linkType,
                                     std::string_view target, const std::function<std::string(const std::string&)>& markup) {
    const Relationships none = EmptyRelationships(part);
    RelationshipEdits links(none);
    editor_.Put(part, markup(links.Add(linkType, target)));
    types_.Set(part, contentType);
    std::string ignored;  // a new part's relationships always apply
    PutRelationships(links, part, ignored);
}

// Built from the inside out: the chart part, then a drawing that refers to it, then the chart
// sheet that refers to the drawing, since each needs the name of the part before it.
std::string ChartPartsWriter::AddChartSheet(const Sheet& sheet) {
    const std::string chartPart = AddChartPart(sheet.chart);
    const std::string drawingPart = nameParts_("xl/drawings/drawing");
    PutLinkedPart(drawingPart, ctype::kDrawing, rel::kChart, chartPart,
                  [](const std::string& id) { return ChartSheetDrawingXml(id); });
    const std::string sheetPart = nameParts_("xl/chartsheets/sheet");
    PutLinkedPart(sheetPart, ctype::kChartsheet, rel::kDrawing, drawingPart,
                  [](const std::string& id) { return ChartSheetXml(id); });
    return sheetPart;
}

// The chart part goes with the parts that only it refers to (its style and
// colours).
void ChartPartsWriter::RemoveChartPart(const DrawingAsRead& drawing, const ChartAnchorAsRead& anchor) {
    // An anchor whose relationship is missing or points outside the package has no part to remove.
    const Relationship* link = drawing.relationships.FindId(anchor.chartRelationshipId);
    if (!link || link->external) return;
    Relationships chartRels;
    std::string ignored;
    // Internal targets other than charts go with the chart; if the chart's relationships cannot be
    // read, only the chart part and its relationships part are removed.
    if (LoadRelationships(link->part, chartRels, ignored))
        for (const Relationship& item : chartRels.items)
            if (!item.external && !IsRelationshipType(item.type, rel::kChart)) {
                editor_.Remove(item.part);
                types_.Remove(item.part);
            }
    editor_.Remove(link->part);
    editor_.Remove(RelationshipsPartOf(link->part));
    types_.Remove(link->part);
}

bool ChartPartsWriter::WriteWorksheet(const Sheet& sheet, const XlsxSheetSource* found, std::string_view sheetPart,
                                      std::string* markup, std::string& error) {
    // A new sheet, or one read without a drawing, has no drawing to edit.
    const DrawingAsRead* drawing = found && !found->drawing.partName.empty() ? &found->drawing : nullptr;
    std::vector<bool> kept(drawing ? drawing->charts.size() : 0);
    std::vector<const ChartObject*> added;
    xml::TextEdits edits;
    for (const auto& object : sheet.chartObjects) {
        auto read = dynamic_cast<const XlsxChartSource*>(object->chart.source.get());
        // An object keeps an anchor only when its chart was read from this same package and sheet
        // and names an anchor no earlier object has claimed; a second claim on the same anchor is
        // written as a new chart.
        if (drawing && read && read->book.lock().get() == &source_ && read->sheetPosition == found->position &&
            read->anchor < kept.size() && !kept[read->anchor]) {
            kept[read->anchor] = true;
            const ChartAnchorAsRead& anchor = drawing->charts[read->anchor];
            // Only the name attribute's value is replaced; an anchor read without that attribute
            // keeps its old name.
            if (object->name != anchor.name && anchor.nameAttribute.present) {
                std::string name;
                xml::AppendEscapedAttribute(name, object->name);
                edits.Replace(anchor.nameAttribute.valueBegin, anchor.nameAttribute.valueEnd, std::move(name));
            }
            continue;
        }
        added.push_back(object.get());
    }
    const bool removed = std::find(kept.begin(), kept.end(), false) != kept.end();
    // Nothing is written when every anchor is still matched, no name changed and no object is new.
    if (added.empty() && edits.Empty() && !removed) return true;

    if (drawing) {
        // The drawing's edits are all offsets into its markup as read, applied in one pass after
        // the removals and insertions are collected.
        RelationshipEdits drawingRels(drawing->relationships);
        for (size_t i = 0; i < kept.size(); ++i) {
            if (kept[i]) continue;
            // Removing an anchor takes out its span, its relationship, and its chart part together
            // with that part's own parts.
            edits.Remove(drawing->charts[i].span.start.begin, drawing->charts[i].span.end);
            drawingRels.Remove(drawing->charts[i].chartRelationshipId);
            RemoveChartPart(*drawing, drawing->charts[i]);
        }
        std::string anchors;
        // New shapes take ids from the drawing's next free id on, one per added chart: 7, 8 and 9
        // when nextShapeId is 7.
        uint32_t shapeId = drawing->nextShapeId;
        for (const ChartObject* object : added)
            anchors += ChartAnchorXml(drawing->prefix, *object, shapeId++, drawingRels.Add(rel::kChart, AddChartPart(object->chart)));
        InsertAnchors(*drawing, edits, anchors);
        std::string xml;
        if (!edits.Apply(drawing->xml, xml)) {
            error = "the drawing " + drawing->partName + " could not be updated";
            return false;
        }
        editor_.Put(drawing->partName, std::move(xml));
        // The relationships part is rewritten only when charts were added or removed.
        return !drawingRels.Changed() || PutRelationships(drawingRels, drawing->partName, error);
    }

    // The worksheet's first drawing.
    const std::string drawingPart = nameParts_("xl/drawings/drawing");
    const Relationships noDrawingRels = EmptyRelationships(drawingPart);
    RelationshipEdits drawingRels(noDrawingRels);
    std::string anchors;
    // Shape ids start at 2 in a new drawing.
    uint32_t shapeId = 2;
    for (const ChartObject* object : added)
        anchors += ChartAnchorXml("xdr:", *object, shapeId++, drawingRels.Add(rel::kChart, AddChartPart(object->chart)));
    editor_.Put(drawingPart, DrawingXml(anchors));
    types_.Set(drawingPart, ctype::kDrawing);
    if (!PutRelationships(drawingRels, drawingPart, error)) return false;

    Relationships sheetRels;
    // A sheet read from the package keeps its relationships; a new sheet starts with none, and
    // that branch yields false so it never returns.
    if (found ? !LoadRelationships(sheetPart, sheetRels, error) : (sheetRels = EmptyRelationships(sheetPart), false))
        return false;
    RelationshipEdits sheetEdits(sheetRels);
    const std::string drawingId = sheetEdits.Add(rel::kDrawing, drawingPart);
    if (!PutRelationships(sheetEdits, sheetPart, error)) return false;
    // When markup is given, the reference goes into it; otherwise the worksheet part as read is
    // extracted, edited and put back.
    if (markup) return AddDrawingReference(*markup, drawingId, error);
    std::string xml;
    const zip::ZipEntry* entry = source_.archive.Find(sheetPart);
    if (!entry || !source_.archive.Extract(*entry, xml, error) || !AddDrawingReference(xml, drawingId, error)) {
        // A message from extraction or from AddDrawingReference is kept; only a failure that left
        // none gets this one.
        if (error.empty()) error = "the package lacks its part " + std::string(sheetPart);
        return false;
    }
    editor_.Put(sheetPart, std::move(xml));
    return true;
}

}  // namespace sheet::xlsx
