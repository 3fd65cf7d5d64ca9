/*
 * Moves the apply-to fields between a BatchOperation and the group's controls. Attach must run
 * first; Show fills the controls, OnCommand keeps the sheet-name edit in step with the radios, and
 * Validate then Store handle OK. The NeitherChecked rule decides OK when Show found an
 * ApplyToObject that is neither workbook nor worksheet.
 */
#include "dialogs/ApplyToGroup.h"

#include "dialogs/WarningBox.h"
#include "engine/BatchOperation.h"
#include "ui/framework/Dialog.h"

CApplyToGroup::CApplyToGroup(UINT workbookId, UINT worksheetId, UINT sheetNameId, UINT rangeId,
                             NeitherChecked neither)
    : workbookId_(workbookId), worksheetId_(worksheetId), sheetNameId_(sheetNameId), rangeId_(rangeId),
      neither_(neither) {}

void CApplyToGroup::Attach(CDialog& dialog) {
    const std::pair<CControl*, UINT> controls[] = {
        {&workbook_, workbookId_}, {&worksheet_, worksheetId_}, {&sheetName_, sheetNameId_}, {&range_, rangeId_}};
    for (auto [control, id] : controls) {
        // An id of 0 leaves that control unattached; only the range is guarded by its id
        // afterwards.
        if (id == 0) continue;
        control->SetOwner(&dialog);
        control->SetId(id);
        dialog.RegisterControl(control);
    }
}

void CApplyToGroup::Show(const BatchOperation& operation) {
    // Any other ApplyToObject value leaves both radios unchecked.
    const int applyTo = operation.GetApplyToObject();
    workbook_.SetCheck(applyTo == BatchOperation::kApplyToWorkbook ? BST_CHECKED : BST_UNCHECKED);
    worksheet_.SetCheck(applyTo == BatchOperation::kApplyToWorksheet ? BST_CHECKED : BST_UNCHECKED);
    sheetName_.SetWindowTextW(operation.GetSheetName());
    sheetName_.EnableWindow(applyTo == BatchOperation::kApplyToWorksheet);
    if (rangeId_) range_.SetWindowTextW(operation.GetRange());
}

bool CApplyToGroup::OnCommand(UINT id) {
    if (id == workbookId_) {
        // Clearing the edit here does not clear the stored name, because Store writes the sheet
        // name only for a worksheet.
        sheetName_.SetWindowTextW(L"");
        sheetName_.EnableWindow(false);
        return true;
    }
    if (id == worksheetId_) {
        sheetName_.EnableWindow(true);
        return true;
    }
    return false;
}

bool CApplyToGroup::WorksheetChosen() const {
    if (worksheet_.GetCheck() == BST_CHECKED) return true;
    // With neither radio checked and the Worksheet rule, the group counts as one worksheet, so
    // Validate then demands a name.
    return workbook_.GetCheck() != BST_CHECKED && neither_ == NeitherChecked::Worksheet;
}

bool CApplyToGroup::Validate(HWND dialog) const {
    if (!WorksheetChosen() || !sheetName_.GetWindowTextW().empty()) return true;
    ShowWarning(dialog, warnings::kSheetNameEmpty);
    return false;
}

void CApplyToGroup::Store(BatchOperation& operation) const {
    if (WorksheetChosen()) {
        operation.SetApplyToObject(BatchOperation::kApplyToWorksheet);
        operation.SetSheetName(sheetName_.GetWindowTextW());
    } else if (workbook_.GetCheck() == BST_CHECKED || neither_ == NeitherChecked::Workbook) {
        // The sheet name stays as stored.
        operation.SetApplyToObject(BatchOperation::kApplyToWorkbook);
    }
    if (rangeId_) operation.SetRange(range_.GetWindowTextW());
}
