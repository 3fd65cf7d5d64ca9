/*
 * Adds a chart to each workbook from a range on one of its worksheets, then saves the workbook.
 * Execute checks the worksheet and the range before anything is added. MakeChart then creates
 * either a chart sheet or an embedded chart object and names it, Plot sets the type and the source
 * data, and the workbook is saved only if every step worked. ParseField and WriteFields turn the
 * fields to and from key lines of the project file.
 */
#include "operations/BatchOperationChart.h"

#include "automation/VexBook.h"
#include "automation/VexChart.h"
#include "automation/VexChartObject.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "operations/WorkbookSave.h"
#include "util/Text.h"

namespace {

// A line in the project file matching none of these keys changes nothing. Renaming a key therefore
// makes older project files lose that field silently.
constexpr std::string_view kPlotByKey = "PlotBy:";
constexpr std::string_view kLocationKey = "Location:";
constexpr std::string_view kLeftKey = "Left:";
constexpr std::string_view kTopKey = "Top:";
constexpr std::string_view kWidthKey = "Width:";
constexpr std::string_view kHeightKey = "Height:";
constexpr std::string_view kChartNameKey = "ChartName:";
constexpr std::string_view kChartTypeKey = "ChartType:";

}  // namespace

bool BatchOperationChart::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    std::wstring bookName;
    // Used only in messages; a failed read leaves it empty rather than ending the operation.
    workbook.GetFullName(bookName);

    // A chart sheet of that name does not count: the data lives on a worksheet.
    CVexSheet* sheet = GetSheetName().empty() ? nullptr : workbook.GetWorksheet(GetSheetName());
    if (!sheet) {
        ReportError(L"Chart: there is no worksheet [%s] in [%s]\n", GetSheetName().c_str(), bookName.c_str());
        return false;
    }
    // The range is checked before anything is added, so that a bad one
    // leaves no empty chart behind.
    CVexRange* source = sheet->Range(GetRange());
    if (!source) {
        ReportError(L"Chart: the range [%s] on worksheet [%s] of [%s] is not valid\n", GetRange().c_str(),
                    GetSheetName().c_str(), bookName.c_str());
        return false;
    }
    // A failure after this point leaves the chart in the open workbook. It is only not saved.
    CVexChart* chart = MakeChart(workbook, *sheet, bookName);
    if (!chart) {
        ReportError(L"Chart: the chart [%s] could not be added to [%s]\n", chartName_.c_str(), bookName.c_str());
        return false;
    }
    // On failure nothing is saved: the runner closes the workbook unsaved,
    // so the file keeps no half-made chart.
    return Plot(*chart, *source, bookName) && SaveWorkbook(*this, workbook);
}

CVexChart* BatchOperationChart::MakeChart(CVexBook& workbook, CVexSheet& sheet, const std::wstring& bookName) {
    CVexObject* holder = nullptr;  // what carries the name: the chart sheet or the chart object
    CVexChart* chart = nullptr;
    // Only the Embedded value makes a chart object. Any other number, including one read from a
    // project file that matches no location, makes a chart sheet.
    if (location_ == static_cast<int>(xl::ChartLocation::Embedded)) {
        CVexChartObject* frame = sheet.AddChartObject(left_, top_, width_, height_);
        holder = frame;
        // A null frame gives a null chart, which Execute reports as a chart that could not be
        // added.
        chart = frame ? frame->Chart() : nullptr;
    } else {
        chart = workbook.AddChartSheet();
        holder = chart;
    }
    // A name the application refuses (one already in use) leaves the name it
    // gave; the chart itself is still made.
    if (chart && holder && !holder->SetName(chartName_))
        ReportError(L"Chart: the name [%s] was refused in [%s]; the chart keeps the name it was given\n",
                    chartName_.c_str(), bookName.c_str());
    return chart;
}

bool BatchOperationChart::Plot(CVexChart& chart, CVexRange& source, const std::wstring& bookName) {
    // The type is set before the data. Either refusal ends Execute before the save.
    if (!chart.ChartType(chartType_)) {
        ReportError(L"Chart: the chart type %d was refused in [%s]\n", chartType_, bookName.c_str());
        return false;
    }
    // plotBy_ goes to the application as stored; its meaning is the application's.
    if (!chart.SetSourceData(&source, plotBy_)) {
        ReportError(L"Chart: the range [%s] on worksheet [%s] of [%s] could not be plotted\n", GetRange().c_str(),
                    GetSheetName().c_str(), bookName.c_str());
        return false;
    }
    return true;
}

// The first key that begins the line wins, and the others are not tried. Unknown lines are
// ignored, so each field keeps its default until its key appears.
void BatchOperationChart::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kPlotByKey))
        plotBy_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kLocationKey))
        location_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kLeftKey))
        left_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kTopKey))
        top_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kWidthKey))
        width_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kHeightKey))
        height_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kChartNameKey))
        chartName_ = ProjectTextToWide(*value);
    else if (auto value = ValueAfterKey(line, kChartTypeKey))
        chartType_ = TextToInt(*value);
}

// All eight fields are written every time, defaults included, in this fixed order.
void BatchOperationChart::WriteFields(std::ostream& out) const {
    WriteKeyLine(out, kPlotByKey, plotBy_);
    WriteKeyLine(out, kLocationKey, location_);
    WriteKeyLine(out, kLeftKey, left_);
    WriteKeyLine(out, kTopKey, top_);
    WriteKeyLine(out, kWidthKey, width_);
    WriteKeyLine(out, kHeightKey, height_);
    WriteKeyLine(out, kChartNameKey, chartName_);
    WriteKeyLine(out, kChartTypeKey, chartType_);
}
