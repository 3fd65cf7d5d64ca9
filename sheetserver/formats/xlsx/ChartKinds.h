// How each chart type of the automation interface is written as a DrawingML
// plot, and which type a plot read from a chart part is.
#pragma once

#include <optional>
#include <string_view>

#include "model/ObjectModelCodes.h"

namespace sheet::xlsx {

struct ChartKind {
    ChartType type;
    std::string_view plot;          // the plot element: "barChart", "pie3DChart", ...
    std::string_view barDirection;  // "col" or "bar" for bar plots, else empty
    std::string_view grouping;      // "clustered", "stacked", "percentStacked", "standard"; empty when none
    std::string_view subtype;       // ofPieType, scatterStyle; empty when none
    bool markers = false;           // line and scatter series show markers
    bool lines = true;              // scatter series are joined by lines
    bool smooth = false;
    bool exploded = false;          // pie slices pulled apart
    bool depthAxis = false;         // a series axis (3D plots without grouping by series)
    bool volume = false;            // stock with a volume column plot beneath
    bool openClose = false;         // stock with up and down bars

    bool Is3D() const { return plot.find("3D") != plot.npos; }
    bool HasAxes() const { return plot != "pieChart" && plot != "pie3DChart" && plot != "ofPieChart"; }
    bool IsScatter() const { return plot == "scatterChart"; }
};

// The kind of a chart type code; null for a code that names no chart type.
const ChartKind* FindChartKind(ChartType type);
const ChartKind* FindChartKind(int32_t code);

// The chart type of a chart part's first plot; nullopt when it has none
// that is known.
std::optional<ChartType> ReadChartType(std::string_view chartXml);

}  // namespace sheet::xlsx
