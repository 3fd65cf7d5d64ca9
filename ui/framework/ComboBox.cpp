/*
 * Combo box wrappers. Item text is read into a buffer sized from the length the control reports
 * for that item.
 */
#include "ui/framework/ComboBox.h"

#include "ui/framework/ResourceModule.h"

std::wstring CComboBox::GetItemText(int index) const {
    const LRESULT length = SendMessageW(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR) return {};
    // One extra character leaves room for the terminating null the control writes. The resize
    // afterwards trims to the copied count, or to empty when the copy fails.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

int CComboBox::AddString(const std::wstring& text) {
    return static_cast<int>(SendMessageW(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CComboBox::AddResourceString(UINT stringId) { return AddString(LoadResourceString(stringId)); }

// The default startAfter of -1 searches the whole list from its first item. The answer is the
// selected index.
int CComboBox::SelectString(const std::wstring& text, int startAfter) {
    return static_cast<int>(
        SendMessageW(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text.c_str())));
}
