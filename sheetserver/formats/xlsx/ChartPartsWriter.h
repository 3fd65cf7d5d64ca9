// Writes the chart side of a package: new chart sheets with their drawing
// and chart parts, and each worksheet's drawing brought in line with its
// chart objects (new ones added as new chart parts, deleted ones removed
// with their parts, renamed ones renamed), every other anchor of a drawing
// left as written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "formats/xlsx/PackageEdits.h"
#include "formats/xlsx/PackageEditor.h"
#include "formats/xlsx/XlsxSource.h"

namespace sheet::xlsx {

class ChartPartsWriter {
public:
    // Gives a part name not in use, from a stem such as "xl/charts/chart".
    using NameParts = std::function<std::string(std::string_view stem)>;

    ChartPartsWriter(const Workbook& book, const XlsxBookSource& source, PackageEditor& editor,
                     ContentTypeEdits& types, NameParts nameParts)
        : book_(book), source_(source), editor_(editor), types_(types), nameParts_(std::move(nameParts)) {}

    // The parts of a new chart sheet; returns the chart sheet's part name.
    std::string AddChartSheet(const Sheet& sheet);

    // `found`: what the worksheet was read from (null for a new one).
    // `markup`: the worksheet's markup being written, or null when its part
    // stays as read (it is then edited here if it needs a drawing).
    bool WriteWorksheet(const Sheet& sheet, const XlsxSheetSource* found, std::string_view sheetPart,
                        std::string* markup, std::string& error);

private:
    // A new chart part for the chart; returns its name.
    std::string AddChartPart(const Chart& chart);
    // A new part whose markup names its one relationship (of `linkType`, to
    // `target`) by the id `markup` is given.
    void PutLinkedPart(std::string_view part, std::string_view contentType, std::string_view linkType,
                       std::string_view target, const std::function<std::string(const std::string&)>& markup);
    // The relationships part of `part` with `edits` applied.
    bool PutRelationships(const RelationshipEdits& edits, std::string_view part, std::string& error);
    void RemoveChartPart(const DrawingAsRead& drawing, const ChartAnchorAsRead& anchor);
    bool LoadRelationships(std::string_view part, Relationships& rels, std::string& error) const;

    const Workbook& book_;
    const XlsxBookSource& source_;
    PackageEditor& editor_;
    ContentTypeEdits& types_;
    NameParts nameParts_;
};

}  // namespace sheet::xlsx
