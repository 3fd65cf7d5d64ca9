// The Chart and Sheet/Chart Remove dialogs on real windows: what they show
// for an operation, their OK checks, and what they store, read back through
// the project file.
#include "dialogs/OperationDialogs.h"
#include "operations/BatchOperationChart.h"
#include "operations/BatchOperationSheetRemove.h"
#include "resources/resource.h"
#include "support/OperationBlocks.h"
#include "ui/support/UiDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using testsupport::SavedBlock;

using uitest::Click;
using uitest::IsChecked;
using uitest::IsEnabled;
using uitest::Text;
using uitest::SetText;

// Both captions must match the dialogs' window texts exactly, since the driver threads find the
// windows by them.
constexpr wchar_t kChartTitle[] = L"Quorvel - Chart Operation";
constexpr wchar_t kRemoveTitle[] = L"Quorvel - Sheet/Chart Remove Operation";

std::wstring SelectedRow(HWND dialog, int id) {
    HWND list = GetDlgItem(dialog, id);
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (row < 0) return L"<none>";
    wchar_t text[256] = L"";
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

// Edits a Line chart operation through the dialog. The first OK is refused for the empty chart
// name; then a Bar subtype, an object location, unparsed numbers and By Row are chosen and stored.
TEST(ChartDialog, ShowsTheOperationRefusesEmptyNamesAndStoresTheChoices) {
    BatchOperationChart operation;  // Line, on a new sheet
    operation.SetSheetName(L"Sales");
    operation.SetRange(L"A1:C5");
    operation.SetLeft(1);
    operation.SetTop(2);
    const DWORD uiThread = GetCurrentThreadId();
    struct Seen {
        std::wstring group, subtype, selected, groupAfter, subtypeAfter, selectedAfter;
        bool positionEnabled = true, positionEnabledAfter = false, newSheet = false, byColumn = false;
        std::wstring left, boxCaption, boxText;
        bool openAfterBox = false;
    } seen;
    // The driver thread works the dialog while EditOperation below runs it modally on this thread,
    // so every step after WaitForThreadWindow happens while the dialog is open.
    uitest::CDriverThread driver([&] {
        HWND dialog = uitest::WaitForThreadWindow(uiThread, kChartTitle);
        if (!dialog) return;
        seen.group = SelectedRow(dialog, IDC_CHART_GROUPS);
        seen.subtype = SelectedRow(dialog, IDC_CHART_SUBTYPES);
        seen.selected = Text(dialog, IDC_CHART_SELECTED_TYPE);
        seen.positionEnabled = IsEnabled(dialog, IDC_CHART_LEFT);
        seen.newSheet = IsChecked(dialog, IDC_CHART_NEW_SHEET);
        seen.byColumn = IsChecked(dialog, IDC_CHART_BY_COLUMN);
        seen.left = Text(dialog, IDC_CHART_LEFT);

        // The chart name is still empty.
        uitest::PressButton(dialog, IDOK);
        // OK brings up this box instead of ending the dialog, and the box is dismissed so the
        // dialog can still be checked and worked on.
        HWND box = uitest::WaitForThreadWindow(uiThread, L"Error input");
        seen.boxCaption = uitest::WindowText(box);
        seen.boxText = uitest::MessageBoxText(box);
        uitest::PressButton(box, IDOK);
        uitest::WaitForWindowGone(box);
        seen.openAfterBox = IsWindow(dialog) != FALSE;

        // Choosing a group refills the subtypes and selects one, which the test expects to be Bar
        // Clustered.
        uitest::SelectRow(dialog, IDC_CHART_GROUPS, 3);  // Bar
        seen.groupAfter = SelectedRow(dialog, IDC_CHART_GROUPS);
        seen.subtypeAfter = SelectedRow(dialog, IDC_CHART_SUBTYPES);
        uitest::SelectRow(dialog, IDC_CHART_SUBTYPES, 2);  // 100% Bar Stacked
        seen.selectedAfter = Text(dialog, IDC_CHART_SELECTED_TYPE);
        // Picking the chart object location enables the position fields that a new sheet leaves
        // disabled.
        Click(dialog, IDC_CHART_OBJECT);
        seen.positionEnabledAfter = IsEnabled(dialog, IDC_CHART_LEFT);
        SetText(dialog, IDC_CHART_NAME, L"Totals");
        // These are texts that are not clean numbers; the stored values below show 12abc read as
        // 12, wide as 0, and -40 kept negative.
        SetText(dialog, IDC_CHART_LEFT, L"12abc");
        SetText(dialog, IDC_CHART_WIDTH, L"wide");
        SetText(dialog, IDC_CHART_HEIGHT, L"-40");
        Click(dialog, IDC_CHART_BY_ROW);
        uitest::PressButton(dialog, IDOK);
    });
    // EditOperation returns 1 here because the driver ends the dialog with OK.
    EXPECT_EQ(EditOperation(operation, nullptr), 1);

    EXPECT_EQ(seen.group, L"Line");
    EXPECT_EQ(seen.subtype, L"Line");
    EXPECT_EQ(seen.selected, L"Line");
    EXPECT_FALSE(seen.positionEnabled);
    EXPECT_TRUE(seen.newSheet);
    EXPECT_TRUE(seen.byColumn);
    EXPECT_EQ(seen.left, L"1");
    EXPECT_EQ(seen.boxText, L"Sheet name, Range and Chart name can not be empty!");
    EXPECT_TRUE(seen.openAfterBox);
    EXPECT_EQ(seen.groupAfter, L"Bar");
    EXPECT_EQ(seen.subtypeAfter, L"Bar Clustered");
    EXPECT_EQ(seen.selectedAfter, L"100% Bar Stacked");
    EXPECT_TRUE(seen.positionEnabledAfter);

    // What was stored, as the project file keeps it.
    BatchOperationChart read;
    // SavedBlock writes the operation as the project file does; its first two lines, the header
    // and the code, are read past before Load takes the rest.
    std::istringstream in(SavedBlock(operation));
    std::string header, code;
    std::getline(in, header);
    std::getline(in, code);
    read.Load(in);
    // The stored values follow the choices made above; Top keeps the 2 set before the dialog
    // opened because its field was not edited.
    EXPECT_EQ(read.GetChartType(), 59);
    EXPECT_EQ(read.GetLocation(), 2);
    EXPECT_EQ(read.GetPlotBy(), 1);
    EXPECT_EQ(read.GetLeft(), 12);
    EXPECT_EQ(read.GetTop(), 2);
    EXPECT_EQ(read.GetWidth(), 0);
    EXPECT_EQ(read.GetHeight(), -40);
    EXPECT_EQ(read.GetChartName(), L"Totals");
    EXPECT_EQ(read.GetSheetName(), L"Sales");
    EXPECT_EQ(read.GetRange(), L"A1:C5");
}

// Opens the remove dialog twice on one operation. The first time it starts on a chart sheet and is
// switched to empty sheets; the second time it is set to a chart object with an over-long name.
TEST(ChartRemoveDialog, EnablesOnlyTheChosenNameAndKeepsTheNameForEmptySheets) {
    BatchOperationSheetRemove operation;
    // Remove type 2 makes the dialog open with the chart sheet option checked and only its name
    // field enabled.
    operation.SetRemoveType(2);
    operation.SetRemoveName(L"Revenue Chart");
    const DWORD uiThread = GetCurrentThreadId();
    struct Seen {
        bool chartSheet = false, sheetEnabled = true, chartSheetEnabled = false, objectEnabled = true;
        std::wstring name;
        bool objectEnabledAfter = false, chartSheetEnabledAfter = true;
    } seen;
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, kRemoveTitle);
            if (!dialog) return;
            seen.chartSheet = IsChecked(dialog, IDC_REMOVE_CHART_SHEET);
            seen.sheetEnabled = IsEnabled(dialog, IDC_REMOVE_SHEET_NAME);
            seen.chartSheetEnabled = IsEnabled(dialog, IDC_REMOVE_CHART_SHEET_NAME);
            seen.objectEnabled = IsEnabled(dialog, IDC_REMOVE_CHART_OBJECT_NAME);
            seen.name = Text(dialog, IDC_REMOVE_CHART_SHEET_NAME);
            // Switching to chart object moves the enabled name field from chart sheet to chart
            // object.
            Click(dialog, IDC_REMOVE_CHART_OBJECT);
            seen.objectEnabledAfter = IsEnabled(dialog, IDC_REMOVE_CHART_OBJECT_NAME);
            seen.chartSheetEnabledAfter = IsEnabled(dialog, IDC_REMOVE_CHART_SHEET_NAME);
            // Empty sheets is chosen last, and OK then stores remove type 0 yet keeps the earlier
            // name.
            Click(dialog, IDC_REMOVE_EMPTY_SHEETS);
            uitest::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(EditOperation(operation, nullptr), 1);
    }
    EXPECT_TRUE(seen.chartSheet);
    EXPECT_FALSE(seen.sheetEnabled);
    EXPECT_TRUE(seen.chartSheetEnabled);
    EXPECT_FALSE(seen.objectEnabled);
    EXPECT_EQ(seen.name, L"Revenue Chart");
    EXPECT_TRUE(seen.objectEnabledAfter);
    EXPECT_FALSE(seen.chartSheetEnabledAfter);
    EXPECT_EQ(operation.GetRemoveType(), 0);
    EXPECT_EQ(operation.GetRemoveName(), L"Revenue Chart");

    // A chart object with a name longer than the field holds.
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, kRemoveTitle);
            if (!dialog) return;
            Click(dialog, IDC_REMOVE_CHART_OBJECT);
            // 300 characters are set here, but the operation ends up holding only the first 255.
            SetText(dialog, IDC_REMOVE_CHART_OBJECT_NAME, std::wstring(300, L'n'));
            uitest::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(EditOperation(operation, nullptr), 1);
    }
    EXPECT_EQ(operation.GetRemoveType(), 3);
    EXPECT_EQ(operation.GetRemoveName(), std::wstring(255, L'n'));
    // The saved block keeps each field as Key:value ended by CR LF.
    EXPECT_NE(SavedBlock(operation).find("RemoveType:3\r\nRemoveName:" + std::string(255, 'n') + "\r\n"), std::string::npos);
}
