// Edits a Sheet/Chart Remove operation: what to remove and, for a named
// removal, the name. Only the name box of the chosen kind is enabled.
#pragma once
#include "operations/BatchOperationSheetRemove.h"
#include "ui/framework/Button.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"

#include <array>

class CDialogOperationChartRemove : public CDialog {
public:
    CDialogOperationChartRemove(CWindow* owner, BatchOperationSheetRemove& operation);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnOK() override;
    int OnCancel() override;

private:
    // Enables the name box of kind `named` (0 to 2 for sheet, chart sheet,
    // chart object; -1 for none) and disables the others.
    void EnableName(int named);

    BatchOperationSheetRemove& operation_;
    CButton emptySheets_;
    std::array<CButton, 3> namedKinds_;  // RemoveType 1, 2, 3
    std::array<CEdit, 3> names_;
};
