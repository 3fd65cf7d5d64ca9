// The markup of a new chart part (DrawingML chartSpace): the plot of the
// chart's type, its series referring to the source cells with their values
// cached, axes and legend.
#pragma once

#include <string>

#include "model/Workbook.h"

namespace sheet::xlsx {

// `book` supplies the source cells for the caches. A chart whose data names
// a sheet the workbook no longer has is written without series.
std::string ChartPartXml(const Workbook& book, const Chart& chart);

}  // namespace sheet::xlsx
