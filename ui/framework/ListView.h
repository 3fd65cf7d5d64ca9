// A report-style list view control. Rows and columns count from 0.
#pragma once
#include "ui/framework/Control.h"

#include <commctrl.h>

#include <string>

class CListView : public CControl {
public:
    using CControl::CControl;
    LPCWSTR GetClassName() const override { return WC_LISTVIEWW; }

    // Creates the control as a child of the owner (client edge, no size
    // yet) and sets the extended list style. False, changing nothing, when
    // the view already has a window.
    virtual bool CreateListView(CWindow* owner, DWORD style, DWORD extendedStyle);

    int GetItemCount() const { return static_cast<int>(SendMessageW(LVM_GETITEMCOUNT)); }
    // -1 leaves width, sub-item, image or order out of the column.
    int InsertColumn(int index, const std::wstring& text, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1, int image = -1, int order = -1);
    // A row with the text of column 0; its index, or -1.
    int InsertItem(int index, const std::wstring& text);
    bool SetItemText(int index, int column, const std::wstring& text);
    std::wstring GetItemText(int index, int column) const;
    bool SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    // The check box: state image 2 when checked, 1 when not.
    bool SetCheck(int index, bool checked);
    int GetSelectedCount() const { return static_cast<int>(SendMessageW(LVM_GETSELECTEDCOUNT)); }
    // The next row after `start` (-1: from the first) with the flags, or -1.
    int GetNextItem(int start, UINT flags) const;
    bool DeleteItem(int index) { return SendMessageW(LVM_DELETEITEM, static_cast<WPARAM>(index)) != FALSE; }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessageW(LVM_GETEDITCONTROL)); }
    bool GetSubItemRect(int index, int column, UINT area, RECT* rect) const;
    void SetExtendedStyle(DWORD mask, DWORD style) { SendMessageW(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style); }
};
