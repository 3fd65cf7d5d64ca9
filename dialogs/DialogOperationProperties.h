// Edits a Document properties operation: which of the nine built-in
// properties are written, and their texts. "Load Properties..." copies the
// texts of an existing workbook into the edits.
#pragma once
#include "dialogs/CheckedValue.h"
#include "operations/BatchOperationProperties.h"
#include "ui/framework/Dialog.h"

#include <array>
#include <string>

class CDialogOperationProperties : public CDialog {
public:
    CDialogOperationProperties(CWindow* owner, BatchOperationProperties& operation);

    // Fills the edits with the properties of the workbook at `path`; a file
    // that does not open, or whose properties cannot be read, shows its box
    // and changes nothing. The Load Properties button calls it with the file
    // the user picked.
    void LoadPropertiesFrom(const std::wstring& path);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Stores the checked properties' bits and texts; unchecked texts stay.
    int OnOK() override;
    int OnCancel() override;

private:
    void ChooseWorkbook();
    HWND EditOf(BatchOperationProperties::Field field) const;

    BatchOperationProperties& operation_;
    std::array<CCheckedValue, BatchOperationProperties::kFieldCount> properties_;
};
