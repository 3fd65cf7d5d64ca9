// Edits a File Conversion operation: the output format, offered as the
// running spreadsheet version names it, the conflict rule and the apply-to
// group.
#pragma once
#include "dialogs/ApplyToGroup.h"
#include "operations/BatchOperationConvert.h"
#include "operations/OutputFormats.h"
#include "ui/framework/Button.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"

#include <array>
#include <vector>

class CDialogOperationConvert : public CDialog {
public:
    CDialogOperationConvert(CWindow* owner, BatchOperationConvert& operation);

    // The formats the list offers for the running spreadsheet, in list order.
    static std::vector<const OutputFormat*> FormatChoices();
    // The text a format is listed under for that spreadsheet major version.
    static const wchar_t* FormatText(const OutputFormat& format, int majorVersion);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Refuses an empty sheet name for one worksheet; otherwise stores the
    // chosen format (kept when none is chosen), the conflict rule and the
    // apply-to group, and ends with 1.
    int OnOK() override;
    int OnCancel() override;

private:
    BatchOperationConvert& operation_;
    std::vector<const OutputFormat*> formats_;  // what the list shows, in its order
    CComboBox format_;
    std::array<CButton, 3> conflicts_;  // in the order of FileConflict
    CApplyToGroup applyTo_;
};
