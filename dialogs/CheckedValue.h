// One attribute of the check-box-and-value dialogs (Font, Document
// properties, Print): a check box that owns one bit of the operation's
// OperationFlag and the control that shows the attribute's value, enabled
// only while the box is checked. The dialog itself fills and reads the value.
#pragma once
#include "ui/framework/Button.h"

#include <span>

class CDialog;

class CCheckedValue {
public:
    CCheckedValue(UINT checkBoxId, UINT valueId, unsigned flagBit);

    // At OnInitDialog: attaches the box to the dialog's item and registers it.
    void Attach(CDialog& dialog);
    // Checks the box when the bit is set in `flags` and enables the value to
    // match.
    void Show(unsigned flags);
    // A click on the box: enables or disables the value to match. False for
    // other controls.
    bool OnCommand(UINT id);
    bool IsChecked() const { return checkBox_.GetCheck() == BST_CHECKED; }
    unsigned FlagBit() const { return flagBit_; }

    // OperationFlag after OK: every bit the attributes own cleared, then the
    // bits of the checked ones set; bits they do not own stay.
    static unsigned CollectFlags(unsigned flags, std::span<const CCheckedValue> attributes);

private:
    void EnableValue();

    CButton checkBox_;
    HWND dialog_ = nullptr;
    UINT valueId_;
    unsigned flagBit_;
};
