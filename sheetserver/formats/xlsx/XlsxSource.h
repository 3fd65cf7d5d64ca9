// What a workbook and each of its sheets remember of the package they were
// read from: the package's bytes, and where in its parts everything the
// writer may change is written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formats/xlsx/DocumentProperties.h"
#include "formats/xlsx/Drawing.h"
#include "formats/xlsx/Package.h"
#include "formats/xlsx/Styles.h"
#include "formats/xlsx/WorkbookPart.h"
#include "formats/xlsx/Worksheet.h"
#include "formats/zip/ZipArchive.h"
#include "model/Workbook.h"

namespace sheet::xlsx {

struct XlsxBookSource : FormatSource {
    std::string bytes;          // the package as read; `archive` refers into it
    zip::ZipArchive archive;
    ContentTypes contentTypes;
    Relationships packageRelationships;

    std::string workbookPart;
    std::string workbookXml;
    WorkbookIndex workbook;
    Relationships workbookRelationships;

    std::string stylesPart;     // empty when the package has none (then the index is of default styles)
    std::string stylesXml;
    StylesIndex styles;
    std::vector<CellFormat> formatsAsRead;

    PropertiesPart coreProperties;
    PropertiesPart extendedProperties;
    DocumentProperties propertiesAsRead;
};

struct XlsxSheetSource : FormatSource {
    // Which package it belongs to. Weak, so that a sheet that outlives its
    // workbook can never be taken for a sheet of another one.
    std::weak_ptr<const XlsxBookSource> book;
    size_t position = 0;                   // in the workbook's sheet list as read
    std::string partName;
    Sheet::Kind kind = Sheet::Kind::Worksheet;
    WorksheetIndex cells;                  // worksheets only
    DrawingAsRead drawing;                 // partName empty when the sheet has none
};

// Marks a chart (or a chart object) as the one read from a sheet's drawing,
// which is written back as it was.
struct XlsxChartSource : FormatSource {
    std::weak_ptr<const XlsxBookSource> book;
    size_t sheetPosition = 0;
    size_t anchor = 0;  // in the drawing's charts
};

// Reads the charts of a sheet's drawing into the model: a chart sheet's
// chart, or a worksheet's chart objects.
bool ReadSheetCharts(const std::shared_ptr<const XlsxBookSource>& book, Sheet& sheet, XlsxSheetSource& source,
                     std::string& error);

// Reads a package into a new workbook and its sources.
bool LoadPackage(std::string bytes, Workbook& book, std::string& error);

// The source of a workbook that was never saved: a package with a workbook
// part that lists no sheets, and default styles.
std::shared_ptr<XlsxBookSource> BlankSource();

}  // namespace sheet::xlsx
