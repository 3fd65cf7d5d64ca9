// What the Chart, ChartObject and Shape objects do to the model: chart
// types, source data, new chart sheets and chart objects, and looking chart
// objects up. Charts read from a file keep what they show: the substitute
// writes them back as they were, so only new charts can be changed.
#pragma once

#include "OpenBook.h"

#include <memory>
#include <string>
#include <string_view>

namespace sheetserver {

class Argument;

// The application's size for a chart placed without one: 5 by 3 inches, in points.
inline constexpr double kDefaultChartWidth = 360;
inline constexpr double kDefaultChartHeight = 216;

// Throws CallFailure for a code that names no chart type or a chart read
// from a file.
void PutChartType(sheet::Chart& chart, const Argument& code);
// Source (a range of a worksheet of the same workbook) and PlotBy (rows or
// columns; by default the longer side holds the points, as the application
// chooses).
void SetChartSource(OpenBook& book, sheet::Chart& chart, const Argument& source, const Argument& plotBy);

// A new chart sheet after the last sheet, named ChartN (the first number
// not in use) or `name` when given; it holds `chart`.
sheet::Sheet& AddChartSheet(OpenBook& book, sheet::Chart chart, const std::wstring& name = {});

// A new chart object at the end of the sheet's drawing, named "Chart N".
std::shared_ptr<sheet::ChartObject> AddChartObject(sheet::Sheet& sheet, double left, double top, double width,
                                                   double height);

// The chart object named `name` (letter case ignored); null when none.
std::shared_ptr<sheet::ChartObject> FindChartObject(const sheet::Sheet& sheet, std::wstring_view name);
bool Contains(const sheet::Sheet& sheet, const sheet::ChartObject& object);
void RemoveChartObject(sheet::Sheet& sheet, const sheet::ChartObject& object);

// Throws CallFailure when another chart object of the sheet has that name.
void CheckChartObjectName(const sheet::Sheet& sheet, const sheet::ChartObject& renamed, const std::wstring& name);

}  // namespace sheetserver
