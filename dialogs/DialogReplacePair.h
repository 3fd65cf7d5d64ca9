// "Add Replace item": edits one value and its replacement.
#pragma once
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"

#include <string>

class CDialogReplacePair : public CDialog {
public:
    CDialogReplacePair(CWindow* owner, std::wstring value, std::wstring replacement);

    const std::wstring& Value() const { return value_; }
    const std::wstring& Replacement() const { return replacement_; }

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Takes the value, and the replacement only with a value; ends with 1.
    int OnOK() override;
    int OnCancel() override;

private:
    CEdit valueEdit_;
    CEdit replacementEdit_;
    std::wstring value_;
    std::wstring replacement_;
};
