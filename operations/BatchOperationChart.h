// Adds one chart to every workbook: the cells named by Range on the
// worksheet named SheetName, plotted as ChartType with series by PlotBy, on
// a new chart sheet or embedded at a position and size on that worksheet.
#pragma once
#include "automation/ObjectModelCodes.h"
#include "engine/BatchOperation.h"

#include <string>
#include <utility>

class CVexBook;
class CVexChart;
class CVexRange;
class CVexSheet;

class BatchOperationChart : public BatchOperation {
public:
    int GetTypeCode() const override { return OperationType::kChart; }
    const wchar_t* GetTypeName() const override { return L"Chart"; }

    // Makes the chart and saves the workbook. False, with a line in the
    // error text and nothing saved, when the worksheet or the range is
    // missing, the chart cannot be made or plotted, or the save fails.
    bool Execute(CVexBook& workbook) override;

    int GetLocation() const { return location_; }
    void SetLocation(int location) { location_ = location; }
    int GetPlotBy() const { return plotBy_; }
    void SetPlotBy(int plotBy) { plotBy_ = plotBy; }
    int GetChartType() const { return chartType_; }
    void SetChartType(int type) { chartType_ = type; }
    int GetLeft() const { return left_; }
    void SetLeft(int left) { left_ = left; }
    int GetTop() const { return top_; }
    void SetTop(int top) { top_ = top; }
    int GetWidth() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int GetHeight() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    const std::wstring& GetChartName() const { return chartName_; }
    void SetChartName(std::wstring name) { chartName_ = std::move(name); }

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    // A new chart sheet, or a chart object on the worksheet, named
    // ChartName; null when the application makes none.
    CVexChart* MakeChart(CVexBook& workbook, CVexSheet& sheet, const std::wstring& bookName);
    bool Plot(CVexChart& chart, CVexRange& source, const std::wstring& bookName);

    int location_ = static_cast<int>(xl::ChartLocation::NewSheet);
    int plotBy_ = static_cast<int>(xl::PlotBy::Columns);
    int chartType_ = xl::kChartTypeLine;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::wstring chartName_;
};
