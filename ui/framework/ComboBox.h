// A combo box.
#pragma once
#include "ui/framework/Control.h"

#include <string>

class CComboBox : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return L"COMBOBOX"; }

    int GetCurSel() const { return static_cast<int>(SendMessageW(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessageW(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // Empty for an index outside the list.
    std::wstring GetItemText(int index) const;
    int AddString(const std::wstring& text);
    // A string of the resource module's string table.
    int AddResourceString(UINT stringId);
    // Selects the first item that begins with the text (CB_ERR when none).
    int SelectString(const std::wstring& text, int startAfter = -1);
};
