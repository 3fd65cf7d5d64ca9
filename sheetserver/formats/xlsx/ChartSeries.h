// The series a chart takes from a rectangle of cells, as the application
// lays them out: one per column (or row) of numbers, named by a first row
// (or column) of text above them, with a first column (or row) of text as
// the categories.
#pragma once

#include <optional>
#include <vector>

#include "model/Workbook.h"

namespace sheet::xlsx {

struct ChartSeries {
    std::optional<CellRef> name;
    std::optional<RangeRef> categories;
    RangeRef values;
};

std::vector<ChartSeries> LayOutSeries(const Sheet& sheet, const RangeRef& range, PlotBy plotBy);

}  // namespace sheet::xlsx
