/*
 * Builds the markup of a new chart part as one string: a fixed chartSpace header, an optional 3D
 * view, one plot area with its plots and axes, and a legend. ChartPartXml picks the ChartKind of
 * the chart's type and lays the source range out as series. SeriesXml writes each series as
 * references to its cells, with the cells' current values cached beside them, and PlotXml wraps
 * the series in the plot element. Plots and axes share the fixed ids of AxisId, so each plot's
 * axId list must name axes that AxesXml writes for the same kind. A volume-stock chart becomes two
 * plots: columns on the primary axes and prices on a secondary pair.
 */
#include "formats/xlsx/ChartPart.h"

#include "formats/xlsx/CellValues.h"
#include "formats/xlsx/ChartKinds.h"
#include "formats/xlsx/ChartSeries.h"
#include "formats/xml/Utf8.h"
#include "formats/xml/XmlWriter.h"
#include "model/Address.h"

namespace sheet::xlsx {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<c:roundedCorners val=\"0\"/><c:chart><c:autoTitleDeleted val=\"1\"/>";

// Axis ids: category (or X), value, series (depth), and the secondary pair
// of a volume-stock chart.
enum AxisId : int { kCategoryAxis = 500000001, kValueAxis, kSeriesAxis, kSecondaryCategoryAxis, kSecondaryValueAxis };

// The value goes into the attribute unescaped; the callers here pass table words, literals and
// numbers.
std::string Val(std::string_view element, std::string_view value) {
    return "<c:" + std::string(element) + " val=\"" + std::string(value) + "\"/>";
}
std::string Val(std::string_view element, long long value) { return Val(element, std::to_string(value)); }

std::string NumberText(double number) {
    std::string text;
    AppendNumber(text, number);
    return text;
}

// 'Sheet'!$A$1:$B$2, the sheet name always quoted.
std::string Reference(const std::wstring& sheetName, const RangeRef& range) {
    std::wstring quoted = L"'";
    for (wchar_t c : sheetName) quoted += c == L'\'' ? std::wstring(L"''") : std::wstring(1, c);
    quoted += L"'!";
    auto absolute = [](CellRef ref) { return L"$" + ColumnLetters(ref.col) + L"$" + std::to_wstring(ref.row); };
    quoted += absolute(range.first);
    if (range.first != range.last) quoted += L":" + absolute(range.last);
    std::string out;
    xml::AppendEscapedText(out, quoted);
    return out;
}

// The cells of a range, row by row (series ranges are one row or column).
std::vector<CellRef> CellsOf(const RangeRef& range) {
    std::vector<CellRef> cells;
    for (int32_t row = range.first.row; row <= range.last.row; ++row)
        for (int32_t col = range.first.col; col <= range.last.col; ++col) cells.push_back({row, col});
    return cells;
}

// The text a string cache shows: numbers in their shortest exact form, booleans as TRUE or FALSE,
// and anything else as its stored text; a missing cell gives empty text.
std::wstring DisplayText(const Cell* cell) {
    if (!cell) return {};
    const Value& value = cell->value;
    switch (value.kind) {
        case Value::Kind::Number: return xml::ToUtf16(NumberText(value.number));
        case Value::Kind::Boolean: return value.boolean ? L"TRUE" : L"FALSE";
        default: return value.text;
    }
}

// A reference with its cached values: numbers (numRef) or texts (strRef).
std::string CachedReference(const Sheet& sheet, const RangeRef& range, bool numbers) {
    const std::vector<CellRef> cells = CellsOf(range);
    std::string kind = numbers ? "num" : "str";
    std::string out = "<c:" + kind + "Ref><c:f>" + Reference(sheet.name, range) + "</c:f><c:" + kind + "Cache>";
    if (numbers) out += "<c:formatCode>General</c:formatCode>";
    out += Val("ptCount", static_cast<long long>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell* cell = sheet.Find(cells[i]);
        // A number cache skips cells that are missing or not numbers; a string cache skips only
        // missing or empty ones.
        if (numbers && (!cell || cell->value.kind != Value::Kind::Number)) continue;
        if (!numbers && (!cell || cell->value.IsEmpty())) continue;
        out += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>";
        if (numbers) out += NumberText(cell->value.number);
        else xml::AppendEscapedText(out, DisplayText(cell));
        out += "</c:v></c:pt>";
    }
    return out + "</c:" + kind + "Cache></c:" + kind + "Ref>";
}

// An empty range, or one with only empty cells, counts as numbers, so its categories are cached as
// numbers.
bool AllNumbers(const Sheet& sheet, const RangeRef& range) {
    for (CellRef ref : CellsOf(range)) {
        const Cell* cell = sheet.Find(ref);
        if (cell && !cell->value.IsEmpty() && cell->value.kind != Value::Kind::Number) return false;
    }
    return true;
}

// A line without fill, so a series' points are not joined; the width is in EMU.
std::string NoLine() { return "<c:spPr><a:ln w=\"28575\"><a:noFill/></a:ln></c:spPr>"; }

// plot can differ from kind.plot: the volume series of a stock chart comes here as "barChart" with
// a copied kind. Children are appended in the order the chart schema's series element requires:
// name, shape properties, marker, explosion, categories, values, smooth.
std::string SeriesXml(const ChartKind& kind, std::string_view plot, const Sheet& sheet, const ChartSeries& series,
                      int index) {
    const bool scatter = plot == "scatterChart";
    const bool stock = plot == "stockChart";
    const bool lineLike = plot == "lineChart" || plot == "line3DChart" || scatter || stock;
    // idx and order both take the series' position in the laid-out list, so they stay distinct
    // across the two plots of a volume-stock chart.
    std::string out = "<c:ser>" + Val("idx", index) + Val("order", index);
    // The series name is a one-cell string reference to its name cell.
    if (series.name) out += "<c:tx>" + CachedReference(sheet, {*series.name, *series.name}, false) + "</c:tx>";
    // Stock series are points joined only by the high-low lines.
    if (stock || (scatter && !kind.lines)) out += NoLine();
    // Stock series never show markers; line and scatter series hide them when the kind has none.
    if (lineLike && (stock || !kind.markers)) out += "<c:marker><c:symbol val=\"none\"/></c:marker>";
    if (kind.exploded) out += Val("explosion", 25);
    if (series.categories) {
        out += scatter ? "<c:xVal>" : "<c:cat>";
        // Categories holding only numbers or nothing are cached as numbers, any others as text;
        // values always get a number cache.
        out += CachedReference(sheet, *series.categories, AllNumbers(sheet, *series.categories));
        out += scatter ? "</c:xVal>" : "</c:cat>";
    }
    out += scatter ? "<c:yVal>" : "<c:val>";
    out += CachedReference(sheet, series.values, true);
    out += scatter ? "</c:yVal>" : "</c:val>";
    // Written for line and scatter series only, 0 unless the kind is smooth.
    if (lineLike && !stock) out += Val("smooth", kind.smooth ? 1 : 0);
    return out + "</c:ser>";
}

std::string AxisIds(std::initializer_list<int> ids) {
    std::string out;
    for (int id : ids) out += Val("axId", id);
    return out;
}

// One plot element with the given series and the axes it sits on.
std::string PlotXml(const ChartKind& kind, std::string_view plot, const std::string& series, bool secondary) {
    std::string out = "<c:" + std::string(plot) + ">";
    // The volume columns arrive as barChart with direction and grouping already set by the caller;
    // the fallbacks cover a barChart kind that lacks them.
    if (!kind.barDirection.empty() || plot == "barChart") out += Val("barDir", kind.barDirection.empty() ? "col" : kind.barDirection);
    if (!kind.grouping.empty()) out += Val("grouping", kind.grouping);
    else if (plot == "barChart") out += Val("grouping", "clustered");
    if (kind.IsScatter()) out += Val("scatterStyle", kind.subtype);
    if (plot == "ofPieChart") out += Val("ofPieType", kind.subtype);
    // Pies vary colour by slice (1), and plots with axes keep one colour per series (0).
    if (plot != "stockChart") out += Val("varyColors", kind.HasAxes() ? 0 : 1);
    out += series;
    if (plot == "stockChart") {
        out += "<c:hiLowLines/>";
        if (kind.openClose) out += "<c:upDownBars>" + Val("gapWidth", 150) + "<c:upBars/><c:downBars/></c:upDownBars>";
    }
    if (plot == "barChart" || plot == "bar3DChart") {
        out += Val("gapWidth", 150);
        // Stacked and percent-stacked columns overlap fully, so the parts of one category form one
        // column.
        if (plot == "barChart" && kind.grouping != "clustered" && !kind.grouping.empty()) out += Val("overlap", 100);
        if (plot == "bar3DChart") out += Val("shape", "box");
    }
    if (plot == "lineChart") out += Val("marker", 1);
    if (plot == "ofPieChart") out += Val("gapWidth", 100) + "<c:serLines/>";
    // Pie plots end here because they sit on no axes.
    if (plot == "pieChart" || plot == "pie3DChart" || plot == "ofPieChart") {
        if (plot == "pieChart") out += Val("firstSliceAng", 0);
        return out + "</c:" + std::string(plot) + ">";
    }
    // These ids must match what AxesXml writes for the same kind: the depth axis exists only for
    // depthAxis kinds, and the secondary pair only for volume kinds.
    if (secondary) out += AxisIds({kSecondaryCategoryAxis, kSecondaryValueAxis});
    else if (kind.depthAxis) out += AxisIds({kCategoryAxis, kValueAxis, kSeriesAxis});
    else out += AxisIds({kCategoryAxis, kValueAxis});
    return out + "</c:" + std::string(plot) + ">";
}

// deleted hides the axis but keeps it for the plot that uses it.
std::string AxisXml(std::string_view element, int id, int crossId, std::string_view position, bool deleted = false) {
    std::string out = "<c:" + std::string(element) + ">" + Val("axId", id) +
                      "<c:scaling><c:orientation val=\"minMax\"/></c:scaling>" + Val("delete", deleted ? 1 : 0) +
                      Val("axPos", position);
    if (element == "valAx") out += "<c:majorGridlines/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>";
    // Only the secondary value axis crosses at max, which sets it on the far side from the primary
    // one.
    out += Val("majorTickMark", "out") + Val("minorTickMark", "none") + Val("tickLblPos", "nextTo") +
           Val("crossAx", crossId) + Val("crosses", element == "valAx" && id == kSecondaryValueAxis ? "max" : "autoZero");
    if (element == "valAx") out += Val("crossBetween", "between");
    if (element == "catAx") out += Val("auto", 1) + Val("lblAlgn", "ctr") + Val("lblOffset", 100);
    return out + "</c:" + std::string(element) + ">";
}

// Pie kinds get no axes. Horizontal bars swap sides, with categories on the left and values at the
// bottom. Scatter plots use two value axes, the first serving as X. The volume pair hides its
// category axis and shows its values on the right.
std::string AxesXml(const ChartKind& kind) {
    if (!kind.HasAxes()) return {};
    const bool horizontal = kind.barDirection == "bar";
    std::string out = AxisXml(kind.IsScatter() ? "valAx" : "catAx", kCategoryAxis, kValueAxis, horizontal ? "l" : "b");
    out += AxisXml("valAx", kValueAxis, kCategoryAxis, horizontal ? "b" : "l");
    if (kind.depthAxis) out += AxisXml("serAx", kSeriesAxis, kValueAxis, "b");
    if (kind.volume) {
        out += AxisXml("catAx", kSecondaryCategoryAxis, kSecondaryValueAxis, "b", true);
        out += AxisXml("valAx", kSecondaryValueAxis, kSecondaryCategoryAxis, "r");
    }
    return out;
}

}  // namespace

// Unknown types are written as clustered columns.
std::string ChartPartXml(const Workbook& book, const Chart& chart) {
    const ChartKind* kind = FindChartKind(chart.type);
    if (!kind) kind = FindChartKind(ChartType::ColumnClustered);
    // Without data, or when the data's sheet is gone, sheet stays null and series stays empty; the
    // lambda never dereferences sheet then, since its loop runs zero times.
    const Sheet* sheet = chart.data ? book.FindSheet(chart.data->sheetName) : nullptr;
    std::vector<ChartSeries> series;
    if (sheet) series = LayOutSeries(*sheet, chart.data->range, chart.data->plotBy);
    // The series from `first` on, written for `plot`.
    auto seriesFor = [&](std::string_view plot, size_t first) {
        std::string out;
        for (size_t i = first; i < series.size(); ++i) out += SeriesXml(*kind, plot, *sheet, series[i], int(i));
        return out;
    };

    std::string out(kHeader);
    // A pie 3D is tilted 30 degrees with no turn, other 3D plots 15 and 20; right-angled axes are
    // turned off only for kinds with a depth axis.
    if (kind->Is3D())
        out += "<c:view3D>" + Val("rotX", kind->plot == "pie3DChart" ? 30 : 15) +
               Val("rotY", kind->plot == "pie3DChart" ? 0 : 20) + Val("rAngAx", kind->depthAxis ? 0 : 1) + "</c:view3D>";
    out += "<c:plotArea><c:layout/>";
    if (kind->volume) {
        // The first series is the volume, in columns on the primary axes; the
        // prices go on the secondary ones.
        ChartKind columns = *kind;
        // The copy keeps the stock kind's flags but is forced to vertical clustered columns, so
        // PlotXml and SeriesXml treat it as a plain bar plot.
        columns.barDirection = "col";
        columns.grouping = "clustered";
        // With no series neither plot gets any. Otherwise the prices start at series index 1,
        // keeping their idx values apart from the volume's 0.
        std::string volume = series.empty() ? std::string() : SeriesXml(columns, "barChart", *sheet, series[0], 0);
        out += PlotXml(columns, "barChart", volume, false) + PlotXml(*kind, "stockChart", seriesFor("stockChart", 1), true);
    } else {
        out += PlotXml(*kind, kind->plot, seriesFor(kind->plot, 0), false);
    }
    // Axes come after all plots and are written once for the kind, including the secondary pair
    // for volume kinds.
    out += AxesXml(*kind);
    // The legend sits on the right, only visible cells are plotted, and blank cells leave gaps.
    out += "</c:plotArea><c:legend>" + Val("legendPos", "r") + "<c:overlay val=\"0\"/></c:legend>" +
           Val("plotVisOnly", 1) + Val("dispBlanksAs", "gap") + "</c:chart></c:chartSpace>";
    return out;
}

}  // namespace sheet::xlsx
