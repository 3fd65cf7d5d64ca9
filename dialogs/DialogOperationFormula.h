// Edits a Formula operation: where the formula goes (a numbered or the last
// row or column), how it is placed, the columns or rows that receive it, the
// formula text and the apply-to group.
#pragma once
#include "dialogs/ApplyToGroup.h"
#include "operations/BatchOperationFormula.h"
#include "ui/framework/Button.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"

#include <array>
#include <string>

class CDialogOperationFormula : public CDialog {
public:
    CDialogOperationFormula(CWindow* owner, BatchOperationFormula& operation);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Refuses an empty sheet name for one worksheet; a list the parser
    // refuses is said and keeps the stored list text, and the dialog closes.
    int OnOK() override;
    int OnCancel() override;

private:
    // The position type the list shows, or -1 when its text names none.
    int ShownPositionType() const;
    // The position edit is only for a numbered row or column; the hint says
    // what the list holds.
    void ShowPositionType();

    BatchOperationFormula& operation_;
    CButton overwrite_;
    CButton insertInFrontOf_;
    CButton insertAfter_;
    CComboBox positionType_;
    CEdit position_;
    CEdit list_;
    CEdit formula_;
    CApplyToGroup applyTo_;
    std::array<std::wstring, 4> positionNames_;
};
