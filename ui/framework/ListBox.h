// A list box.
#pragma once
#include "ui/framework/Control.h"

#include <string>

// Each member sends one list box message to the attached window and casts the answer to int.
// LB_ERR (-1) therefore comes back as -1, for example when nothing is selected.
class CListBox : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return L"LISTBOX"; }

    int GetCount() const { return static_cast<int>(SendMessageW(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessageW(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessageW(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    // Empty for an index outside the list.
    std::wstring GetItemText(int index) const;
    int AddString(const std::wstring& text);
    // Answers the number of items left, or LB_ERR for an index outside the list.
    int DeleteString(int index) {
        return static_cast<int>(SendMessageW(LB_DELETESTRING, static_cast<WPARAM>(index)));
    }
};
