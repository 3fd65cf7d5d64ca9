/*
 * Removes one kind of sheet or chart from a workbook, chosen by the stored RemoveType, and then
 * saves it. Execute turns the application's alerts off, hands over to one of four removal helpers,
 * restores the alerts and saves only when the helper did not fail. The named helpers use
 * removeName_, which ParseField and SetRemoveName cut to kMaxRemoveName characters, and each
 * refusal is reported through ReportRefused. RemoveType and RemoveName are both always written
 * back.
 */
#include "operations/BatchOperationSheetRemove.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexChart.h"
#include "automation/VexChartObject.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "operations/WorkbookSave.h"
#include "util/Text.h"

#include <vector>

namespace {

constexpr std::string_view kRemoveTypeKey = "RemoveType:";
constexpr std::string_view kRemoveNameKey = "RemoveName:";

}  // namespace

void BatchOperationSheetRemove::SetRemoveName(std::wstring name) {
    // For example, a 300-character name keeps its first 255 characters.
    if (name.size() > kMaxRemoveName) name.resize(kMaxRemoveName);
    removeName_ = std::move(name);
}

bool BatchOperationSheetRemove::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    std::wstring bookName;
    // A name that cannot be read stays empty and then shows as empty in error lines.
    workbook.GetFullName(bookName);
    // Alerts off, so that the application asks no confirmation for a deletion.
    CVexApplication* application = workbook.GetApplication();
    // The earlier setting is kept so it can be put back afterwards; with no application object
    // nothing is changed.
    const bool displayAlerts = application ? application->DisplayAlerts() : true;
    if (application) application->DisplayAlerts(false);

    bool removed = true;
    switch (static_cast<RemoveType>(removeType_)) {
    case RemoveType::EmptySheets:
        // Refusals here do not fail the operation, so removed stays true.
        RemoveEmptySheets(workbook, bookName);
        break;
    case RemoveType::Worksheet:
        removed = RemoveWorksheet(workbook, bookName);
        break;
    case RemoveType::ChartSheet:
        removed = RemoveChartSheet(workbook, bookName);
        break;
    default:
        // EmbeddedChart and every unknown RemoveType come here.
        removed = RemoveEmbeddedChart(workbook, bookName);
        break;
    }

    // Alerts are restored before the save, whatever the helper returned.
    if (application) application->DisplayAlerts(displayAlerts);
    return removed && SaveWorkbook(*this, workbook);
}

// The application keeps the last visible sheet; that refusal is reported and
// the other empty sheets still go.
void BatchOperationSheetRemove::RemoveEmptySheets(CVexBook& workbook, const std::wstring& bookName) {
    std::vector<CVexSheet*> sheets;
    workbook.GetEmptyWorksheets(sheets);
    for (CVexSheet* sheet : sheets) {
        std::wstring name;
        sheet->GetName(name);
        if (!sheet->Delete()) ReportRefused(L"empty worksheet", name, bookName);
    }
}

bool BatchOperationSheetRemove::RemoveWorksheet(CVexBook& workbook, const std::wstring& bookName) {
    // An empty name, or a worksheet that is not found, removes nothing and counts as success.
    CVexSheet* sheet = removeName_.empty() ? nullptr : workbook.GetWorksheet(removeName_);
    if (!sheet || sheet->Delete()) return true;
    ReportRefused(L"worksheet", removeName_, bookName);
    return false;
}

// Names compare exactly, letter case included.
bool BatchOperationSheetRemove::RemoveChartSheet(CVexBook& workbook, const std::wstring& bookName) {
    std::vector<CVexChart*> charts;
    workbook.GetCharts(charts);
    for (CVexChart* chart : charts) {
        std::wstring name;
        // A chart whose name cannot be read is passed over; only the first matching chart is
        // deleted.
        if (!chart->GetName(name) || name != removeName_) continue;
        if (chart->Delete()) return true;
        ReportRefused(L"chart sheet", removeName_, bookName);
        return false;
    }
    return true;
}

// Only worksheets that hold a value are searched, in workbook order; the
// first chart object of that name goes.
bool BatchOperationSheetRemove::RemoveEmbeddedChart(CVexBook& workbook, const std::wstring& bookName) {
    std::vector<CVexSheet*> sheets;
    workbook.GetWorksheets(sheets, false);
    for (CVexSheet* sheet : sheets) {
        // When a sheet has no chart object of that name this is null, and the search moves on to
        // the next sheet.
        CVexChartObject* chartObject = sheet->ChartObjects(removeName_);
        if (!chartObject) continue;
        if (chartObject->Delete()) return true;
        ReportRefused(L"chart object", removeName_, bookName);
        return false;
    }
    return true;
}

void BatchOperationSheetRemove::ReportRefused(const wchar_t* what, const std::wstring& name,
                                              const std::wstring& bookName) {
    // Produces, for example: the chart sheet [Sales] of [Book1.xls] could not be deleted.
    ReportError(L"Sheet/Chart Remove: the %s [%s] of [%s] could not be deleted\n", what, name.c_str(),
                bookName.c_str());
}

void BatchOperationSheetRemove::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kRemoveTypeKey))
        removeType_ = TextToInt(*value);
    else if (auto value = ValueAfterKey(line, kRemoveNameKey))
        SetRemoveName(ProjectTextToWide(*value));
}

void BatchOperationSheetRemove::WriteFields(std::ostream& out) const {
    WriteKeyLine(out, kRemoveTypeKey, removeType_);
    WriteKeyLine(out, kRemoveNameKey, removeName_);
}
