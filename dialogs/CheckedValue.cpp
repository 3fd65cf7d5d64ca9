/*
 * Keeps a check box and its value control in step. Attach stores the dialog handle that
 * EnableValue uses to find the value control by id, so Attach must come before Show or OnCommand.
 * CollectFlags folds the boxes back into one flag word.
 */
#include "dialogs/CheckedValue.h"

#include "ui/framework/Dialog.h"

CCheckedValue::CCheckedValue(UINT checkBoxId, UINT valueId, unsigned flagBit)
    : checkBox_(checkBoxId), valueId_(valueId), flagBit_(flagBit) {}

void CCheckedValue::Attach(CDialog& dialog) {
    dialog_ = dialog.GetHandle();
    checkBox_.SetOwner(&dialog);
    dialog.RegisterControl(&checkBox_);
}

void CCheckedValue::Show(unsigned flags) {
    checkBox_.SetCheck((flags & flagBit_) ? BST_CHECKED : BST_UNCHECKED);
    EnableValue();
}

bool CCheckedValue::OnCommand(UINT id) {
    if (id != checkBox_.GetId()) return false;
    EnableValue();
    return true;
}

void CCheckedValue::EnableValue() { ::EnableWindow(GetDlgItem(dialog_, static_cast<int>(valueId_)), IsChecked()); }

unsigned CCheckedValue::CollectFlags(unsigned flags, std::span<const CCheckedValue> attributes) {
    for (const CCheckedValue& attribute : attributes) {
        // Example: flags 0b1011, attributes owning 0b0011 with only the 0b0010 box checked;
        // clearing gives 0b1000 and setting gives 0b1010.
        flags &= ~attribute.flagBit_;
        if (attribute.IsChecked()) flags |= attribute.flagBit_;
    }
    return flags;
}
