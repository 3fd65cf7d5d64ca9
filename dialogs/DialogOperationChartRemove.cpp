/*
 * Shows a remove operation as an empty-sheets button and three radio buttons, one each for
 * worksheet, chart sheet and embedded chart, with a name box for each. OnInitDialog registers the
 * controls. InitValues checks the button that matches the stored remove type and fills that kind's
 * name box. OnCommand keeps only the chosen kind's name box enabled. OnOK writes the type back
 * and, for a named kind, the name. kNamedKinds, namedKinds_ and names_ share one index, so a
 * radio, its name box and its RemoveType must stay at the same position.
 */
#include "dialogs/DialogOperationChartRemove.h"

#include "resources/resource.h"

#include <string>

namespace {

using RemoveType = BatchOperationSheetRemove::RemoveType;

// The named kinds in the order of their radio buttons.
constexpr RemoveType kNamedKinds[] = {RemoveType::Worksheet, RemoveType::ChartSheet, RemoveType::EmbeddedChart};
// A name is read as far as RemoveName can hold it with its terminating zero.
constexpr std::size_t kNameCapacity = BatchOperationSheetRemove::kMaxRemoveName + 1;

}  // namespace

CDialogOperationChartRemove::CDialogOperationChartRemove(CWindow* owner, BatchOperationSheetRemove& operation)
    : CDialog(IDD_OPERATION_SHEET_REMOVE, owner), operation_(operation), emptySheets_(IDC_REMOVE_EMPTY_SHEETS),
      namedKinds_{CButton(IDC_REMOVE_SHEET), CButton(IDC_REMOVE_CHART_SHEET), CButton(IDC_REMOVE_CHART_OBJECT)},
      names_{CEdit(IDC_REMOVE_SHEET_NAME), CEdit(IDC_REMOVE_CHART_SHEET_NAME), CEdit(IDC_REMOVE_CHART_OBJECT_NAME)} {}

INT_PTR CDialogOperationChartRemove::OnInitDialog(WPARAM, LPARAM) {
    emptySheets_.SetOwner(this);
    RegisterControl(&emptySheets_);
    for (std::size_t i = 0; i < namedKinds_.size(); ++i) {
        namedKinds_[i].SetOwner(this);
        names_[i].SetOwner(this);
        RegisterControl(&namedKinds_[i]);
        RegisterControl(&names_[i]);
    }
    return 1;
}

INT_PTR CDialogOperationChartRemove::InitValues(WPARAM wParam, LPARAM lParam) {
    // Starts with nothing checked and every name box disabled, so a stored type that is neither
    // EmptySheets nor a named kind opens the dialog with no choice made.
    EnableName(-1);
    emptySheets_.SetCheck(BST_UNCHECKED);
    for (CButton& radio : namedKinds_) radio.SetCheck(BST_UNCHECKED);
    const int type = operation_.GetRemoveType();
    if (type == static_cast<int>(RemoveType::EmptySheets)) emptySheets_.SetCheck(BST_CHECKED);
    for (std::size_t i = 0; i < namedKinds_.size(); ++i) {
        // The stored type is an int, so each kind is cast before the compare; at most one index
        // matches.
        if (type != static_cast<int>(kNamedKinds[i])) continue;
        namedKinds_[i].SetCheck(BST_CHECKED);
        EnableName(static_cast<int>(i));
        // Only the matching kind's box receives the stored name; the other two keep their empty
        // text.
        names_[i].SetWindowTextW(operation_.GetRemoveName());
    }
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogOperationChartRemove::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_REMOVE_EMPTY_SHEETS) {
        // Removing empty sheets takes no name, so every name box is disabled.
        EnableName(-1);
        return 1;
    }
    for (std::size_t i = 0; i < namedKinds_.size(); ++i) {
        if (id != namedKinds_[i].GetId()) continue;
        EnableName(static_cast<int>(i));
        // The click moves the caret into the name box just enabled, ready for typing.
        names_[i].SetFocus();
        return 1;
    }
    // Any other command, such as OK or Cancel, goes to the shared routing.
    return RouteOkCancel(wParam);
}

void CDialogOperationChartRemove::EnableName(int named) {
    // With named = -1 no index compares equal, so all three boxes are disabled.
    for (std::size_t i = 0; i < names_.size(); ++i) names_[i].EnableWindow(static_cast<int>(i) == named);
}

int CDialogOperationChartRemove::OnOK() {
    // The empty-sheets button is tested first and leaves the stored name untouched.
    if (emptySheets_.GetCheck() == BST_CHECKED) {
        operation_.SetRemoveType(static_cast<int>(RemoveType::EmptySheets));
        return EndModal(1);
    }
    for (std::size_t i = 0; i < namedKinds_.size(); ++i) {
        if (namedKinds_[i].GetCheck() != BST_CHECKED) continue;
        operation_.SetRemoveType(static_cast<int>(kNamedKinds[i]));
        // The text is cut to at most kNameCapacity characters before it is stored.
        operation_.SetRemoveName(names_[i].GetWindowTextW().substr(0, kNameCapacity));
        break;
    }
    // When no button is checked, the loop stores nothing and the dialog still ends with 1, so the
    // operation keeps its old type and name.
    return EndModal(1);
}

// Cancel writes nothing back to the operation.
int CDialogOperationChartRemove::OnCancel() { return EndModal(0); }
