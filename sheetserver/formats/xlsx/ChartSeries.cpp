#include "formats/xlsx/ChartSeries.h"

namespace sheet::xlsx {
namespace {

// A row or column seen along the direction the series run.
struct Axes {
    bool byColumns;
    CellRef At(int32_t line, int32_t along) const { return byColumns ? CellRef{along, line} : CellRef{line, along}; }
};

bool IsLabel(const Sheet& sheet, CellRef ref) {
    const Cell* cell = sheet.Find(ref);
    return cell && !cell->value.IsEmpty() && cell->value.kind != Value::Kind::Number;
}

// True when the cells from..to of a line hold text and no number (at
// least one label, the rest empty).
bool HoldsLabels(const Sheet& sheet, const Axes& axes, int32_t line, int32_t from, int32_t to, bool alongLine) {
    bool any = false;
    for (int32_t i = from; i <= to; ++i) {
        CellRef ref = alongLine ? axes.At(line, i) : axes.At(i, line);
        const Cell* cell = sheet.Find(ref);
        if (!cell || cell->value.IsEmpty()) continue;
        if (!IsLabel(sheet, ref)) return false;
        any = true;
    }
    return any;
}

}  // namespace

std::vector<ChartSeries> LayOutSeries(const Sheet& sheet, const RangeRef& range, PlotBy plotBy) {
    const Axes axes{plotBy == PlotBy::Columns};
    // Lines are the columns (or rows) that become series; "along" runs down
    // each of them.
    const int32_t firstLine = axes.byColumns ? range.first.col : range.first.row;
    const int32_t lastLine = axes.byColumns ? range.last.col : range.last.row;
    const int32_t firstAlong = axes.byColumns ? range.first.row : range.first.col;
    const int32_t lastAlong = axes.byColumns ? range.last.row : range.last.col;

    const bool nameRow = lastAlong > firstAlong &&
                         HoldsLabels(sheet, axes, firstAlong, firstLine + (lastLine > firstLine ? 1 : 0), lastLine, false);
    const int32_t dataFirst = firstAlong + (nameRow ? 1 : 0);
    const bool categoryLine = lastLine > firstLine && HoldsLabels(sheet, axes, firstLine, dataFirst, lastAlong, true);

    std::vector<ChartSeries> series;
    for (int32_t line = firstLine + (categoryLine ? 1 : 0); line <= lastLine; ++line) {
        ChartSeries one;
        if (nameRow) one.name = axes.At(line, firstAlong);
        if (categoryLine) one.categories = RangeRef{axes.At(firstLine, dataFirst), axes.At(firstLine, lastAlong)};
        one.values = RangeRef{axes.At(line, dataFirst), axes.At(line, lastAlong)};
        series.push_back(one);
    }
    return series;
}

}  // namespace sheet::xlsx
