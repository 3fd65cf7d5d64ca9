/*
 * Reads one sheet's charts from a package: it follows the sheet's relationships to its drawing and
 * reads each chart anchor's type from the chart part it leads to. Each chart gets an
 * XlsxChartSource holding the book, the sheet's position and the anchor's index, and the drawing
 * as read stays in source.drawing; ChartPartsWriter::WriteWorksheet relies on both to tell kept
 * charts from new ones. Any missing part or failed parse stops the read, with a message in error.
 */
#include "formats/xlsx/ChartKinds.h"
#include "formats/xlsx/XlsxSource.h"
#include "formats/xml/Utf8.h"

namespace sheet::xlsx {
namespace {

// Here a part missing from the archive is an error, unlike a missing relationships part.
bool ExtractPart(const zip::ZipArchive& archive, std::string_view part, std::string& xml, std::string& error) {
    const zip::ZipEntry* entry = archive.Find(part);
    if (!entry) {
        error = "the package lacks its part " + std::string(part);
        return false;
    }
    return archive.Extract(*entry, xml, error);
}

// No relationships part means no relationships; only one that exists but fails to extract or parse
// is an error.
bool LoadRelationships(const zip::ZipArchive& archive, std::string_view part, Relationships& rels, std::string& error) {
    const std::string name = RelationshipsPartOf(part);
    if (!archive.Find(name)) {
        rels = EmptyRelationships(part);
        return true;
    }
    std::string xml;
    return ExtractPart(archive, name, xml, error) && ParseRelationships(std::move(xml), part, rels, error);
}

// The type of the chart an anchor leads to; a column chart when its part
// says nothing known.
bool ReadAnchoredChartType(const zip::ZipArchive& archive, const DrawingAsRead& drawing,
                           const ChartAnchorAsRead& anchor, ChartType& type, std::string& error) {
    // An anchor whose relationship is missing or external has no chart part to read, which fails
    // the whole read.
    const Relationship* link = drawing.relationships.FindId(anchor.chartRelationshipId);
    if (!link || link->external) {
        error = drawing.partName + ": the chart \"" + xml::ToUtf8(anchor.name) + "\" has no part";
        return false;
    }
    std::string xml;
    if (!ExtractPart(archive, link->part, xml, error)) return false;
    // Markup naming no known plot is read as clustered columns rather than failing.
    type = ReadChartType(xml).value_or(ChartType::ColumnClustered);
    return true;
}

}  // namespace

bool ReadSheetCharts(const std::shared_ptr<const XlsxBookSource>& book, Sheet& sheet, XlsxSheetSource& source,
                     std::string& error) {
    const zip::ZipArchive& archive = book->archive;
    if (sheet.kind == Sheet::Kind::ChartSheet) {
        // Its chart is written back as read, whether or not it can be read.
        auto chartSource = std::make_shared<XlsxChartSource>();
        // The source is set before the drawing is looked at, so a chart sheet without a drawing or
        // without anchors still has one, with its anchor index left at its default.
        chartSource->book = book;
        chartSource->sheetPosition = source.position;
        sheet.chart.source = std::move(chartSource);
    }
    Relationships sheetRels;
    if (!LoadRelationships(archive, source.partName, sheetRels, error)) return false;
    // Only the first drawing relationship is followed; a sheet without one has no charts.
    const Relationship* link = sheetRels.FindType(rel::kDrawing);
    if (!link || link->external) return true;

    DrawingAsRead& drawing = source.drawing;
    std::string xml;
    if (!ExtractPart(archive, link->part, xml, error) || !ReadDrawing(link->part, std::move(xml), drawing, error) ||
        !LoadRelationships(archive, link->part, drawing.relationships, error))
        return false;
    drawing.relationshipId = link->id;

    for (size_t i = 0; i < drawing.charts.size(); ++i) {
        const ChartAnchorAsRead& anchor = drawing.charts[i];
        auto chartSource = std::make_shared<XlsxChartSource>();
        chartSource->book = book;
        chartSource->sheetPosition = source.position;
        chartSource->anchor = i;
        Chart chart;
        chart.source = chartSource;
        // One chart whose part cannot be found fails the whole sheet, not just that chart.
        if (!ReadAnchoredChartType(archive, drawing, anchor, chart.type, error)) return false;
        // A chart sheet takes its first anchor, index 0, as its chart and ignores the rest.
        if (sheet.kind == Sheet::Kind::ChartSheet) {
            sheet.chart = std::move(chart);
            break;  // a chart sheet shows one chart
        }
        // A worksheet chart becomes a chart object carrying the anchor's name and position as
        // read.
        auto object = std::make_shared<ChartObject>();
        object->name = anchor.name;
        object->left = anchor.left;
        object->top = anchor.top;
        object->width = anchor.width;
        object->height = anchor.height;
        object->chart = std::move(chart);
        sheet.chartObjects.push_back(std::move(object));
    }
    return true;
}

}  // namespace sheet::xlsx
