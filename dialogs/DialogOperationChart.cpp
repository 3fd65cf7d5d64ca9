/*
 * Edits a BatchOperationChart held by reference. InitValues copies its fields into the controls
 * and finds the stored chart type in the group and subtype tables. List clicks keep chosenType_
 * and the selected-type edit current through ShowGroup and TakeSubtype. OnOK checks the three
 * texts before writing anything back. The tables pair each subtype's display string with the chart
 * type code stored in the operation.
 */
#include "dialogs/DialogOperationChart.h"

#include "dialogs/WarningBox.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "util/Text.h"

#include <iterator>
#include <string>

namespace {

// textId is the string resource shown in the subtype list; chartType is the code written to the
// operation.
struct Subtype {
    UINT textId;
    int chartType;
};

// The subtypes in group order: Column, Line, Pie, Bar, Area, Scatter, Stock.
constexpr Subtype kSubtypes[] = {
    {2101, 51}, {2102, 52}, {2103, 53}, {2098, 54}, {2099, 55}, {2100, 56}, {2097, -4100},
    {2105, 4}, {2109, 63}, {2110, 64}, {2106, 65}, {2107, 66}, {2108, 67}, {2104, -4101},
    {2114, 5}, {2115, 69}, {2116, 68}, {2111, 71}, {2112, -4102}, {2113, 70},
    {2120, 57}, {2121, 58}, {2122, 59}, {2117, 60}, {2118, 61}, {2119, 62},
    {2126, 1}, {2127, 76}, {2128, 77}, {2123, -4098}, {2124, 78}, {2125, 79},
    {2129, -4169}, {2130, 74}, {2131, 75}, {2132, 72}, {2133, 73},
    {2134, 88}, {2135, 89}, {2136, 90}, {2137, 91},
};
// Where each group's run of subtypes starts; the last entry ends the table.
constexpr int kGroupStarts[] = {0, 7, 14, 20, 26, 32, 37, 41};
// There are eight starts, so seven groups. Group g covers entries kGroupStarts[g] up to
// kGroupStarts[g+1]-1; for example, group 2 covers entries 14 to 19.
constexpr int kGroupCount = static_cast<int>(std::size(kGroupStarts)) - 1;
// Texts are read this far, as the person could type them.
constexpr std::size_t kMaxText = 512;

// Longer text is cut at kMaxText characters, not refused.
std::wstring ReadText(const CWindow& edit) { return edit.GetWindowTextW().substr(0, kMaxText); }

}  // namespace

CDialogOperationChart::CDialogOperationChart(CWindow* owner, BatchOperationChart& operation)
    : CDialog(IDD_OPERATION_CHART, owner), operation_(operation), chartName_(IDC_CHART_NAME),
      sheetName_(IDC_CHART_SHEET_NAME), range_(IDC_CHART_RANGE), selectedType_(IDC_CHART_SELECTED_TYPE),
      byRow_(IDC_CHART_BY_ROW), byColumn_(IDC_CHART_BY_COLUMN), newSheet_(IDC_CHART_NEW_SHEET),
      chartObject_(IDC_CHART_OBJECT),
      position_{CEdit(IDC_CHART_LEFT), CEdit(IDC_CHART_TOP), CEdit(IDC_CHART_WIDTH), CEdit(IDC_CHART_HEIGHT)},
      groups_(IDC_CHART_GROUPS), subtypes_(IDC_CHART_SUBTYPES) {}

INT_PTR CDialogOperationChart::OnInitDialog(WPARAM, LPARAM) {
    for (CControl* control : {static_cast<CControl*>(&chartName_), static_cast<CControl*>(&sheetName_),
                              static_cast<CControl*>(&range_), static_cast<CControl*>(&selectedType_),
                              static_cast<CControl*>(&byRow_), static_cast<CControl*>(&byColumn_),
                              static_cast<CControl*>(&newSheet_), static_cast<CControl*>(&chartObject_),
                              static_cast<CControl*>(&groups_), static_cast<CControl*>(&subtypes_)}) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    for (CEdit& edit : position_) {
        edit.SetOwner(this);
        RegisterControl(&edit);
    }
    return 1;
}

INT_PTR CDialogOperationChart::InitValues(WPARAM wParam, LPARAM lParam) {
    // A location other than NewSheet leaves the position edits enabled; a location other than
    // NewSheet and Embedded checks neither radio.
    const bool onNewSheet = operation_.GetLocation() == static_cast<int>(xl::ChartLocation::NewSheet);
    newSheet_.SetCheck(onNewSheet ? BST_CHECKED : BST_UNCHECKED);
    chartObject_.SetCheck(operation_.GetLocation() == static_cast<int>(xl::ChartLocation::Embedded) ? BST_CHECKED
                                                                                                      : BST_UNCHECKED);
    byRow_.SetCheck(operation_.GetPlotBy() == static_cast<int>(xl::PlotBy::Rows) ? BST_CHECKED : BST_UNCHECKED);
    byColumn_.SetCheck(operation_.GetPlotBy() == static_cast<int>(xl::PlotBy::Columns) ? BST_CHECKED : BST_UNCHECKED);
    sheetName_.SetWindowTextW(operation_.GetSheetName());
    chartName_.SetWindowTextW(operation_.GetChartName());
    range_.SetWindowTextW(operation_.GetRange());
    EnablePosition(!onNewSheet);
    const int values[] = {operation_.GetLeft(), operation_.GetTop(), operation_.GetWidth(), operation_.GetHeight()};
    // The position edits show the stored values even while they are disabled.
    for (std::size_t i = 0; i < position_.size(); ++i) position_[i].SetWindowTextW(std::to_wstring(values[i]));
    // The group names come from consecutive resource ids, in table order.
    for (int group = 0; group < kGroupCount; ++group) groups_.AddString(LoadResourceString(IDS_CHART_GROUP_FIRST + group));

    chosenType_ = operation_.GetChartType();
    for (int group = 0; group < kGroupCount; ++group) {
        for (int entry = kGroupStarts[group]; entry < kGroupStarts[group + 1]; ++entry) {
            // The first entry with the stored type wins. For example, entry 16 selects group 2 and
            // its third subtype.
            if (kSubtypes[entry].chartType != chosenType_) continue;
            groups_.SetCurSel(group);
            ShowGroup(group, entry - kGroupStarts[group]);
            return CDialog::InitValues(wParam, lParam);
        }
    }
    // A type the lists do not offer selects nothing and leaves the dialog where it is.
    return 1;
}

// The lists act on a change of selection only: their focus notifications
// must not reset the chosen subtype.
INT_PTR CDialogOperationChart::OnCommand(WPARAM wParam, LPARAM) {
    const bool selectionChanged = HIWORD(wParam) == LBN_SELCHANGE;
    switch (LOWORD(wParam)) {
    case IDC_CHART_NEW_SHEET:
        EnablePosition(false);
        return 1;
    case IDC_CHART_OBJECT:
        EnablePosition(true);
        return 1;
    case IDC_CHART_GROUPS:
        // A new group starts at its first subtype, which becomes the chosen type at once.
        if (selectionChanged && groups_.GetCurSel() >= 0) ShowGroup(groups_.GetCurSel(), 0);
        return 1;
    case IDC_CHART_SUBTYPES:
        if (selectionChanged) TakeSubtype();
        return 1;
    default:
        // Everything else, the row and column radios included, goes to the OK and Cancel routing.
        return RouteOkCancel(wParam);
    }
}

void CDialogOperationChart::EnablePosition(bool enable) {
    for (CEdit& edit : position_) edit.EnableWindow(enable);
}

void CDialogOperationChart::ShowGroup(int group, int selected) {
    while (subtypes_.GetCount() > 0) subtypes_.DeleteString(0);
    for (int entry = kGroupStarts[group]; entry < kGroupStarts[group + 1]; ++entry)
        subtypes_.AddString(LoadResourceString(kSubtypes[entry].textId));
    subtypes_.SetCurSel(selected);
    TakeSubtype();
}

void CDialogOperationChart::TakeSubtype() {
    const int group = groups_.GetCurSel();
    const int selected = subtypes_.GetCurSel();
    // With nothing selected, chosenType_ keeps its value; a stored type the lists lack is then
    // written back unchanged.
    if (group < 0 || selected < 0) return;
    selectedType_.SetWindowTextW(subtypes_.GetItemText(selected));
    // The table index is the group's start plus the selection; for example, group 3 with selection
    // 1 is entry 21.
    chosenType_ = kSubtypes[kGroupStarts[group] + selected].chartType;
}

int CDialogOperationChart::OnOK() {
    const std::wstring sheetName = ReadText(sheetName_);
    const std::wstring range = ReadText(range_);
    const std::wstring chartName = ReadText(chartName_);
    // The check comes before any write, so a refusal leaves the operation untouched.
    if (sheetName.empty() || range.empty() || chartName.empty()) {
        ShowWarning(GetHandle(), warnings::kChartFieldsEmpty);
        return 0;
    }
    operation_.SetSheetName(sheetName);
    operation_.SetChartName(chartName);
    operation_.SetRange(range);
    // With neither location radio checked, the location and position stay as stored; the position
    // is written only for an embedded chart.
    if (newSheet_.GetCheck() == BST_CHECKED) {
        operation_.SetLocation(static_cast<int>(xl::ChartLocation::NewSheet));
    } else if (chartObject_.GetCheck() == BST_CHECKED) {
        operation_.SetLocation(static_cast<int>(xl::ChartLocation::Embedded));
        operation_.SetLeft(TextToInt(position_[0].GetWindowTextW()));
        operation_.SetTop(TextToInt(position_[1].GetWindowTextW()));
        operation_.SetWidth(TextToInt(position_[2].GetWindowTextW()));
        operation_.SetHeight(TextToInt(position_[3].GetWindowTextW()));
    }
    // Anything but a checked row radio stores Columns, even when neither radio is checked.
    operation_.SetPlotBy(static_cast<int>(byRow_.GetCheck() == BST_CHECKED ? xl::PlotBy::Rows : xl::PlotBy::Columns));
    operation_.SetChartType(chosenType_);
    return EndModal(1);
}

int CDialogOperationChart::OnCancel() { return EndModal(0); }
