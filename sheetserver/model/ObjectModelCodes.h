// Codes of the automation interface's object model that the substitute
// answers with or accepts, in one place.
#pragma once

#include <cstdint>

namespace sheet {

// Chart.ChartType.
enum class ChartType : int32_t {
    ColumnClustered = 51, ColumnStacked = 52, ColumnStacked100 = 53,
    Column3DClustered = 54, Column3DStacked = 55, Column3DStacked100 = 56, Column3D = -4100,
    Line = 4, LineStacked = 63, LineStacked100 = 64,
    LineMarkers = 65, LineMarkersStacked = 66, LineMarkersStacked100 = 67, Line3D = -4101,
    Pie = 5, PieExploded = 69, PieOfPie = 68, BarOfPie = 71, Pie3D = -4102, Pie3DExploded = 70,
    BarClustered = 57, BarStacked = 58, BarStacked100 = 59,
    Bar3DClustered = 60, Bar3DStacked = 61, Bar3DStacked100 = 62,
    Area = 1, AreaStacked = 76, AreaStacked100 = 77, Area3D = -4098, Area3DStacked = 78, Area3DStacked100 = 79,
    XYScatter = -4169, XYScatterLines = 74, XYScatterLinesNoMarkers = 75,
    XYScatterSmooth = 72, XYScatterSmoothNoMarkers = 73,
    StockHLC = 88, StockOHLC = 89, StockVHLC = 90, StockVOHLC = 91,
};

// Chart.SetSourceData's PlotBy.
enum class PlotBy : int32_t { Rows = 1, Columns = 2 };

// Range.HorizontalAlignment (CellFormat::horizontalAlignment); General puts
// numbers on the right, text on the left and logical values in the middle.
enum class HorizontalAlignment : int32_t { General = 1, Left = -4131, Center = -4108, Right = -4152 };

// Chart.Location's Where.
enum class ChartLocation : int32_t { NewSheet = 1, Embedded = 2 };

}  // namespace sheet
