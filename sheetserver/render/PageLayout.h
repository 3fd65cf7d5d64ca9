// Lays worksheets out in pages by their page setup: paper and orientation,
// margins, scaling by percent or fitting to pages, gridlines, header and
// footer, cell text in its font, alignment and number format. Pages run down
// a sheet's rows first and then across its columns, and are numbered through
// the whole document.
#pragma once

#include <string>
#include <vector>

#include "Drawing.h"
#include "model/Workbook.h"

namespace sheet::render {

// How one sheet is cut into pages.
struct SheetPagination {
    double scale = 1;  // drawing scale, 1 for 100 %
    std::vector<int32_t> columnBreaks;  // first column of each page band, across
    std::vector<int32_t> rowBreaks;     // first row of each page band, down
    int32_t lastColumn = 0;
    int32_t lastRow = 0;
    std::vector<double> columnWidths;  // points at 100 %, from the first column of the used range
    std::vector<double> rowHeights;    // the same for rows
    size_t PageCount() const { return columnBreaks.size() * rowBreaks.size(); }
};

// The width of a column when nothing wider has to fit, in points.
constexpr double kDefaultColumnWidth = 48;
constexpr double kDefaultRowHeight = 15;

// Empty (no pages) for a sheet without values.
SheetPagination PaginateSheet(const Workbook& book, const Sheet& sheet, TextMeasure& measure);

struct LayoutRequest {
    const Workbook* book = nullptr;
    std::vector<const Sheet*> sheets;  // in print order; sheets without values give no pages
};

std::vector<PageDrawing> LayOutPages(const LayoutRequest& request, TextMeasure& measure);

}  // namespace sheet::render
