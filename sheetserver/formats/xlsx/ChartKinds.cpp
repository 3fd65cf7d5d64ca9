/*
 * Holds one table of the 41 chart types, each with the plot element, bar direction, grouping,
 * subtype and flags it is written with, and maps over it in both directions. FindChartKind
 * searches the table by type for writing. ReadChartType scans a chart part for its first plot
 * element and the val attributes of that plot's direct children, then returns the first table
 * entry those fit. Markers, explosion and open-close bars are not read back, and the first fit
 * wins, so the table's order decides which of several look-alike types a read plot becomes.
 */
#include "formats/xlsx/ChartKinds.h"

#include <array>

#include "formats/xml/XmlReader.h"

namespace sheet::xlsx {
namespace {

using T = ChartType;

// Fields left out keep ChartKind's defaults; only Column3D, the 3D column type grouped "standard",
// passes depthAxis.
ChartKind Bar(T type, std::string_view plot, std::string_view direction, std::string_view grouping,
              bool depthAxis = false) {
    return {type, plot, direction, grouping, {}, false, true, false, false, depthAxis};
}
ChartKind Plain(T type, std::string_view plot, std::string_view grouping, bool markers = false,
                bool depthAxis = false) {
    return {type, plot, {}, grouping, {}, markers, true, false, false, depthAxis};
}
// Pie kinds have no direction or grouping; the of-pie kinds carry "pie" or "bar" as subtype, which
// is written as ofPieType.
ChartKind Pie(T type, std::string_view plot, bool exploded, std::string_view ofPie = {}) {
    ChartKind kind{type, plot, {}, {}, {}};
    kind.exploded = exploded;
    kind.subtype = ofPie;
    return kind;
}
// The style ("lineMarker" or "smoothMarker") goes into subtype, which is both written as
// scatterStyle and compared with the one read.
ChartKind Scatter(T type, std::string_view style, bool markers, bool lines, bool smooth) {
    return {type, "scatterChart", {}, {}, style, markers, lines, smooth};
}
// All four stock kinds share the plot stockChart and differ only in flags the reader cannot see;
// volume kinds are recognised only by a bar plot before the stock plot.
ChartKind Stock(T type, bool volume, bool openClose) {
    ChartKind kind{type, "stockChart", {}, {}, {}};
    kind.volume = volume;
    kind.openClose = openClose;
    return kind;
}

// Order matters because ReadChartType takes the first entry that fits: a read lineChart grouped
// "standard" becomes Line, never LineMarkers, a pieChart becomes Pie, never PieExploded, and a
// stockChart becomes StockHLC.
const std::array<ChartKind, 41>& Kinds() {
    static const std::array<ChartKind, 41> kinds{
        Bar(T::ColumnClustered, "barChart", "col", "clustered"),
        Bar(T::ColumnStacked, "barChart", "col", "stacked"),
        Bar(T::ColumnStacked100, "barChart", "col", "percentStacked"),
        Bar(T::Column3DClustered, "bar3DChart", "col", "clustered"),
        Bar(T::Column3DStacked, "bar3DChart", "col", "stacked"),
        Bar(T::Column3DStacked100, "bar3DChart", "col", "percentStacked"),
        Bar(T::Column3D, "bar3DChart", "col", "standard", true),
        Plain(T::Line, "lineChart", "standard"),
        Plain(T::LineStacked, "lineChart", "stacked"),
        Plain(T::LineStacked100, "lineChart", "percentStacked"),
        Plain(T::LineMarkers, "lineChart", "standard", true),
        Plain(T::LineMarkersStacked, "lineChart", "stacked", true),
        Plain(T::LineMarkersStacked100, "lineChart", "percentStacked", true),
        Plain(T::Line3D, "line3DChart", "standard", false, true),
        Pie(T::Pie, "pieChart", false),
        Pie(T::PieExploded, "pieChart", true),
        Pie(T::PieOfPie, "ofPieChart", false, "pie"),
        Pie(T::BarOfPie, "ofPieChart", false, "bar"),
        Pie(T::Pie3D, "pie3DChart", false),
        Pie(T::Pie3DExploded, "pie3DChart", true),
        Bar(T::BarClustered, "barChart", "bar", "clustered"),
        Bar(T::BarStacked, "barChart", "bar", "stacked"),
        Bar(T::BarStacked100, "barChart", "bar", "percentStacked"),
        Bar(T::Bar3DClustered, "bar3DChart", "bar", "clustered"),
        Bar(T::Bar3DStacked, "bar3DChart", "bar", "stacked"),
        Bar(T::Bar3DStacked100, "bar3DChart", "bar", "percentStacked"),
        Plain(T::Area, "areaChart", "standard"),
        Plain(T::AreaStacked, "areaChart", "stacked"),
        Plain(T::AreaStacked100, "areaChart", "percentStacked"),
        Plain(T::Area3D, "area3DChart", "standard", false, true),
        Plain(T::Area3DStacked, "area3DChart", "stacked"),
        Plain(T::Area3DStacked100, "area3DChart", "percentStacked"),
        Scatter(T::XYScatter, "lineMarker", true, false, false),
        Scatter(T::XYScatterLines, "lineMarker", true, true, false),
        Scatter(T::XYScatterLinesNoMarkers, "lineMarker", false, true, false),
        Scatter(T::XYScatterSmooth, "smoothMarker", true, true, true),
        Scatter(T::XYScatterSmoothNoMarkers, "smoothMarker", false, true, true),
        Stock(T::StockHLC, false, false),
        Stock(T::StockOHLC, false, true),
        Stock(T::StockVHLC, true, false),
        Stock(T::StockVOHLC, true, true),
    };
    return kinds;
}

// What the first plot of a chart part says about itself.
struct PlotAsRead {
    std::string plot;
    std::string barDirection, grouping, subtype;
    bool followedByStock = false;  // a column plot beneath a stock plot: volume
};

// The volume case fits the first entry with volume set, StockVHLC, whatever the plot. Otherwise
// the plot names must be equal.
bool Matches(const ChartKind& kind, const PlotAsRead& read) {
    if (read.followedByStock) return kind.volume;
    if (kind.plot != read.plot) return false;
    // A direction is compared only when the entry has one, so a barChart read without barDir fits
    // no bar entry.
    if (!kind.barDirection.empty() && kind.barDirection != read.barDirection) return false;
    // Grouping and subtype narrow the match only when both sides have them. Example: a bar3DChart
    // with barDir "col" and no grouping fits Column3DClustered first; with grouping "standard"
    // only Column3D fits.
    if (!kind.grouping.empty() && !read.grouping.empty() && kind.grouping != read.grouping) return false;
    return kind.subtype.empty() || read.subtype.empty() || kind.subtype == read.subtype;
}

// True for names ending in "Chart" with at least one character before it, such as "barChart";
// "Chart" alone is not a plot.
bool IsPlot(std::string_view name) {
    return name.size() > 5 && name.substr(name.size() - 5) == "Chart" && name != "chart";
}

}  // namespace

const ChartKind* FindChartKind(ChartType type) {
    for (const ChartKind& kind : Kinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

// A code outside the table gives null, since the search finds no entry with that type.
const ChartKind* FindChartKind(int32_t code) { return FindChartKind(static_cast<ChartType>(code)); }

std::optional<ChartType> ReadChartType(std::string_view chartXml) {
    xml::XmlReader reader(chartXml);
    PlotAsRead read;
    int plotDepth = 0;
    // Reading stops at the end, on a markup error (keeping what was gathered so far), or at the
    // next plot that is a sibling of the first.
    for (auto node = reader.Next(); node != xml::XmlReader::Node::End && node != xml::XmlReader::Node::Error;
         node = reader.Next()) {
        if (node != xml::XmlReader::Node::StartElement) continue;
        std::string_view name = reader.LocalName();
        // Only the first plot element is recorded; its depth tells which later elements are its
        // direct children.
        if (plotDepth == 0 && IsPlot(name)) {
            read.plot = name;
            plotDepth = reader.Depth();
        } else if (plotDepth != 0 && reader.Depth() == plotDepth + 1) {
            std::string value;
            reader.GetAttribute("val", value);
            if (name == "barDir") read.barDirection = value;
            if (name == "grouping") read.grouping = value;
            if (name == "ofPieType" || name == "scatterStyle") read.subtype = value;
        } else if (plotDepth != 0 && reader.Depth() == plotDepth && IsPlot(name)) {
            read.followedByStock = read.plot == "barChart" && name == "stockChart";
            break;
        }
    }
    // Markup with no plot element gives nullopt, and so does a plot that fits no entry.
    if (read.plot.empty()) return std::nullopt;
    for (const ChartKind& kind : Kinds())
        if (Matches(kind, read)) return kind.type;
    return std::nullopt;
}

}  // namespace sheet::xlsx
