/*
 * Text goes in through LVCOLUMNW and LVITEMW structures that point at the caller's string, which
 * the control copies. GetItemText grows its own buffer because the control reports only how much
 * it copied. The state helpers work through item state masks, with check boxes as state images 1
 * and 2.
 */
#include "ui/framework/ListView.h"

bool CListView::CreateListView(CWindow* owner, DWORD style, DWORD extendedStyle) {
    // Refusing when a window exists stops a second CreateEx from replacing the attached handle.
    if (GetHandle()) return false;
    // The control identifier travels in the menu argument, as for any child window, so the
    // control's notifications carry GetId().
    const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(GetId()));
    if (!CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, 0, 0, 0, 0, owner, id, nullptr, nullptr))
        return false;
    // A mask of 0 makes the whole extended style equal extendedStyle, clearing any bit not given.
    SetExtendedStyle(0, extendedStyle);
    return true;
}

int CListView::InsertColumn(int index, const std::wstring& text, int format, int width, int subItem, int image,
                            int order) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = format;
    // pszText is a non-const pointer, but inserting a column only reads the text.
    column.pszText = const_cast<LPWSTR>(text.c_str());
    // Each optional field adds its mask bit only when given. For example, width 100 adds
    // LVCF_WIDTH with cx 100, while -1 leaves the control's default width.
    if (width != -1) column.mask |= LVCF_WIDTH, column.cx = width;
    if (subItem != -1) column.mask |= LVCF_SUBITEM, column.iSubItem = subItem;
    if (image != -1) column.mask |= LVCF_IMAGE, column.iImage = image;
    if (order != -1) column.mask |= LVCF_ORDER, column.iOrder = order;
    return static_cast<int>(SendMessageW(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
}

int CListView::InsertItem(int index, const std::wstring& text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text.c_str());
    return static_cast<int>(SendMessageW(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

// Column 0 is the row's own label; higher columns are its sub-items.
bool CListView::SetItemText(int index, int column, const std::wstring& text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text.c_str());
    return SendMessageW(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

std::wstring CListView::GetItemText(int index, int column) const {
    // The control copies at most the buffer's size and answers the length it
    // copied: grow until the text fits with room to spare.
    std::wstring text(256, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto length = static_cast<std::size_t>(
            SendMessageW(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        // A full buffer cannot be told apart from a truncated copy, so at least one spare
        // character is required. For example, with a 300-character text, the 256 buffer copies
        // 255, and 255 + 1 < 256 fails. The buffer grows to 512, and then 301 < 512 trims the
        // result to 300.
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Only the bits in mask change. An index of -1 applies the state to every item.
bool CListView::SetItemState(int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return SendMessageW(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != FALSE;
}

UINT CListView::GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessageW(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
}

bool CListView::SetCheck(int index, bool checked) {
    // INDEXTOSTATEIMAGEMASK shifts the image index into the state image bits, so checked gives
    // 0x2000. The LVIS_STATEIMAGEMASK mask leaves the other states alone.
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListView::GetNextItem(int start, UINT flags) const {
    // The flags are placed in the low word of lParam.
    return static_cast<int>(SendMessageW(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}

bool CListView::GetSubItemRect(int index, int column, UINT area, RECT* rect) const {
    // LVM_GETSUBITEMRECT takes its inputs in the rectangle itself: top holds the column and left
    // holds the area code, such as LVIR_BOUNDS. The control overwrites both with the result, so
    // rect must point at writable storage.
    rect->top = column;
    rect->left = static_cast<LONG>(area);
    return SendMessageW(LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != FALSE;
}
