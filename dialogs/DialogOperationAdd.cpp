/*
 * Runs the operation chooser. It registers one radio per kind, checks the first, and on OK creates
 * the operation of the first checked radio. TakeOperation then hands that operation to the caller.
 */
#include "dialogs/DialogOperationAdd.h"

#include "dialogs/WarningBox.h"
#include "operations/OperationFactory.h"
#include "resources/resource.h"

CDialogOperationAdd::CDialogOperationAdd(CWindow* owner)
    : CDialog(IDD_OPERATION_ADD, owner),
      kinds_{{CButton(IDC_ADD_REPLACE), OperationType::kReplace},
             {CButton(IDC_ADD_FORMULA), OperationType::kFormula},
             {CButton(IDC_ADD_FONT), OperationType::kFont},
             {CButton(IDC_ADD_CHART), OperationType::kChart},
             {CButton(IDC_ADD_PRINT), OperationType::kPrint},
             {CButton(IDC_ADD_PROPERTIES), OperationType::kProperties},
             {CButton(IDC_ADD_SHEET_REMOVE), OperationType::kSheetRemove}} {}

INT_PTR CDialogOperationAdd::OnInitDialog(WPARAM, LPARAM) {
    for (Kind& kind : kinds_) {
        kind.radio.SetOwner(this);
        RegisterControl(&kind.radio);
    }
    return 1;
}

INT_PTR CDialogOperationAdd::InitValues(WPARAM wParam, LPARAM lParam) {
    // The first entry, Replace, is checked by default.
    kinds_[0].radio.SetCheck(BST_CHECKED);
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogOperationAdd::OnCommand(WPARAM wParam, LPARAM) { return RouteOkCancel(wParam); }

int CDialogOperationAdd::OnOK() {
    // The first checked radio in array order decides the kind.
    for (Kind& kind : kinds_) {
        if (kind.radio.GetCheck() != BST_CHECKED) continue;
        operation_ = CreateOperation(kind.typeCode);
        // Returning 0 without EndModal keeps the chooser open, with operation_ still null.
        if (!operation_) {
            // The radio's own label names the kind in the interface's language.
            ShowWarning(GetHandle(), warnings::kOperationUnavailable, kind.radio.GetWindowTextW());
            return 0;
        }
        return EndModal(1);
    }
    // With no radio checked, OK ends like Cancel and there is nothing to take.
    return EndModal(0);
}

int CDialogOperationAdd::OnCancel() { return EndModal(0); }
