// The operation chooser: asks for the kind of a new operation and creates it
// with its defaults. Kinds whose operation this version cannot make yet say
// so and keep the chooser open.
#pragma once
#include "engine/BatchOperation.h"
#include "ui/framework/Button.h"
#include "ui/framework/Dialog.h"

#include <memory>

class CDialogOperationAdd : public CDialog {
public:
    explicit CDialogOperationAdd(CWindow* owner);

    // After DoModal gave 1: the new operation, now the caller's.
    std::unique_ptr<BatchOperation> TakeOperation() { return std::move(operation_); }

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // Checks "Replace Data" and centres the dialog.
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Creates the chosen kind and ends with 1; with no kind chosen ends
    // with 0.
    int OnOK() override;
    int OnCancel() override;

private:
    struct Kind {
        CButton radio;
        int typeCode;
    };
    // In the order OK looks at them.
    Kind kinds_[7];
    std::unique_ptr<BatchOperation> operation_;
};
