// The language dialog: lists the interface languages and switches the
// process-wide resource module to the chosen one. The caller reloads what it
// built from resources when the dialog ends with 1.
#pragma once
#include "ui/framework/Dialog.h"
#include "ui/framework/ListBox.h"

class CDialogLanguage : public CDialog {
public:
    explicit CDialogLanguage(CWindow* owner);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Switches to the selected language (English without a selection) and
    // ends with 1.
    int OnOK() override;
    // Ends with 0.
    int OnCancel() override;

private:
    CListBox languages_;
};
