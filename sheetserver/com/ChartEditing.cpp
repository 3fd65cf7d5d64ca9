/*
 * Edits charts for the automation layer: it sets a chart's type and data source, adds chart sheets
 * and embedded chart objects, and finds, removes and renames those objects. Changes that can fail
 * check their input and throw CallFailure before touching the model, and CheckNew refuses changes
 * to charts read from the file. Added sheets and objects get the first free default name. New
 * chart sheets, and sheets that gain or lose a chart object, are marked modified.
 */
#include "ChartEditing.h"

#include "DispatchError.h"
#include "Invocation.h"
#include "RangeObject.h"
#include "SheetNames.h"

#include "formats/xlsx/ChartKinds.h"
#include "model/Address.h"

#include <algorithm>
#include <windows.h>

namespace sheetserver {

namespace {

// Beyond this many cells a plot is refused: every cell becomes a point.
constexpr int64_t kMaxPlottedCells = 1'000'000;

void CheckNew(const sheet::Chart& chart) {
    if (chart.source)
        throw CallFailure(L"This chart was read from the workbook's file; the substitute keeps it as it is and "
                          L"changes only charts added since.");
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    // TRUE makes the comparison ignore case, so "chart 1" finds "Chart 1".
    return CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// The range cut to the cells that can hold something: rows and columns
// past the last used ones add no points.
sheet::RangeRef ClipToUsed(const sheet::Sheet& sheet, sheet::RangeRef range) {
    // Without a used range, the range is kept whole. The max keeps at least one row and column:
    // E5:G9 on a sheet used up to C3 becomes E5:E5.
    if (auto used = sheet.UsedRange()) {
        range.last.row = std::max(range.first.row, std::min(range.last.row, used->last.row));
        range.last.col = std::max(range.first.col, std::min(range.last.col, used->last.col));
    }
    return range;
}

}  // namespace

void PutChartType(sheet::Chart& chart, const Argument& code) {
    // The type is checked before CheckNew, so a bad code is reported even for a chart read from
    // the file.
    const int32_t type = code.Long();
    // Every type the file format can write is a type the application knows.
    if (!sheet::xlsx::FindChartKind(type)) throw CallFailure(std::to_wstring(type) + L" is not a chart type.");
    CheckNew(chart);
    chart.type = static_cast<sheet::ChartType>(type);
}

void SetChartSource(OpenBook& book, sheet::Chart& chart, const Argument& source, const Argument& plotBy) {
    CheckNew(chart);
    ComRef<RangeObject> range = OwnObjectOf<RangeObject>(source.Object().Get());
    if (!range) throw CallFailure(L"The chart's source must be a range of this workbook.");
    const sheet::Sheet& sheet = range->Handle().Sheet();
    // Compared by address, so a range from another open book is refused even if its sheet has the
    // same name.
    if (range->Handle().SharedBook().get() != &book)
        throw CallFailure(L"The chart's source must be a range of the chart's own workbook.");
    const sheet::RangeRef cells = ClipToUsed(sheet, range->Range());
    // Counted after clipping, in 64 bits. For example, 1,000 rows by 1,001 columns is 1,001,000
    // cells, which is over the limit.
    const int64_t rows = cells.last.row - cells.first.row + 1;
    const int64_t columns = cells.last.col - cells.first.col + 1;
    if (rows * columns > kMaxPlottedCells)
        throw CallFailure(L"The range " + sheet::FormatRange(cells) + L" is too large to plot.");

    // By default the series follow the longer side: 10 rows by 3 columns plots by columns, 2 by 5
    // plots by rows, and a square plots by columns.
    sheet::PlotBy order = rows >= columns ? sheet::PlotBy::Columns : sheet::PlotBy::Rows;
    if (!plotBy.IsMissing()) {
        const int32_t code = plotBy.Long();
        if (code != int32_t(sheet::PlotBy::Rows) && code != int32_t(sheet::PlotBy::Columns))
            throw CallFailure(L"PlotBy must be 1 (rows) or 2 (columns), not " + std::to_wstring(code) + L".");
        order = static_cast<sheet::PlotBy>(code);
    }
    // The sheet is kept by name, not by pointer.
    chart.data = sheet::ChartData{sheet.name, cells, order};
}

sheet::Sheet& AddChartSheet(OpenBook& book, sheet::Chart chart, const std::wstring& name) {
    auto added = std::make_unique<sheet::Sheet>();
    added->kind = sheet::Sheet::Kind::ChartSheet;
    added->chart = std::move(chart);
    added->modified = true;
    // Takes the first free ChartN, so with Chart1 and Chart3 present the new sheet is Chart2.
    if (name.empty()) {
        for (int n = 1; added->name.empty(); ++n)
            if (!book.model.FindSheet(L"Chart" + std::to_wstring(n))) added->name = L"Chart" + std::to_wstring(n);
    } else {
        CheckSheetName(book, *added, name);
        added->name = name;
    }
    // Appended after every existing sheet.
    book.model.sheets.push_back(std::move(added));
    return *book.model.sheets.back();
}

std::shared_ptr<sheet::ChartObject> AddChartObject(sheet::Sheet& sheet, double left, double top, double width,
                                                   double height) {
    // Zero sizes and any position are accepted.
    if (width < 0 || height < 0) throw CallFailure(L"A chart's width and height cannot be negative.");
    auto object = std::make_shared<sheet::ChartObject>();
    // Starts at one past the count, so with two objects it tries "Chart 3", then "Chart 4". Names
    // compare without case and, unlike sheet names, carry a space.
    for (size_t n = sheet.chartObjects.size() + 1; object->name.empty(); ++n)
        if (!FindChartObject(sheet, L"Chart " + std::to_wstring(n))) object->name = L"Chart " + std::to_wstring(n);
    object->left = left;
    object->top = top;
    object->width = width;
    object->height = height;
    sheet.chartObjects.push_back(object);
    sheet.modified = true;
    return object;
}

// Returns the first match, or null when none matches.
std::shared_ptr<sheet::ChartObject> FindChartObject(const sheet::Sheet& sheet, std::wstring_view name) {
    for (const auto& object : sheet.chartObjects)
        if (SameName(object->name, name)) return object;
    return nullptr;
}

// Matched by address, not by name.
bool Contains(const sheet::Sheet& sheet, const sheet::ChartObject& object) {
    return std::any_of(sheet.chartObjects.begin(), sheet.chartObjects.end(),
                       [&](const auto& held) { return held.get() == &object; });
}

void RemoveChartObject(sheet::Sheet& sheet, const sheet::ChartObject& object) {
    // Marks the sheet modified even when the object was not on it.
    std::erase_if(sheet.chartObjects, [&](const auto& held) { return held.get() == &object; });
    sheet.modified = true;
}

void CheckChartObjectName(const sheet::Sheet& sheet, const sheet::ChartObject& renamed, const std::wstring& name) {
    if (name.empty() || name.size() > 255) throw CallFailure(L"A chart's name must be 1 to 255 characters.");
    auto other = FindChartObject(sheet, name);
    // Renaming a chart to its own name, in any case, is allowed.
    if (other && other.get() != &renamed)
        throw CallFailure(L"The sheet already has a chart named '" + name + L"'.");
}

}  // namespace sheetserver
