// The apply-to group of the operation dialogs: a radio for the whole
// workbook, a radio for one worksheet with its "Sheet Name" edit, and, where
// the template has one, a "Range" edit. Fills an operation's ApplyToObject,
// SheetName and Range.
#pragma once
#include "ui/framework/Button.h"
#include "ui/framework/Edit.h"

class BatchOperation;
class CDialog;

class CApplyToGroup {
public:
    // What OK does when neither radio is checked (as after showing an
    // ApplyToObject other than 0 and 1); each dialog keeps its own rule.
    enum class NeitherChecked { KeepFields, Workbook, Worksheet };

    // rangeId 0: the template has no Range edit.
    CApplyToGroup(UINT workbookId, UINT worksheetId, UINT sheetNameId, UINT rangeId, NeitherChecked neither);

    // At OnInitDialog: attaches the controls to the dialog's items and
    // registers them.
    void Attach(CDialog& dialog);
    // Shows the operation's fields: the radio of its ApplyToObject, the sheet
    // name (editable only for one worksheet) and the range.
    void Show(const BatchOperation& operation);
    // A click on either radio: the workbook radio empties and disables the
    // sheet name, the worksheet radio enables it. False for other controls.
    bool OnCommand(UINT id);
    // OK's check: one worksheet needs a sheet name, else the warning shows
    // over the dialog and false keeps it open.
    bool Validate(HWND dialog) const;
    // Writes the fields back; call after Validate.
    void Store(BatchOperation& operation) const;

private:
    bool WorksheetChosen() const;

    CButton workbook_;
    CButton worksheet_;
    CEdit sheetName_;
    CEdit range_;
    UINT workbookId_, worksheetId_, sheetNameId_, rangeId_;
    NeitherChecked neither_;
};
