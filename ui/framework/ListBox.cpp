/*
 * GetItemText sizes its buffer from LB_GETTEXTLEN plus one for the terminating null. It then trims
 * to the count LB_GETTEXT reports, giving an empty string on failure.
 */
#include "ui/framework/ListBox.h"

std::wstring CListBox::GetItemText(int index) const {
    const LRESULT length = SendMessageW(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

// Answers the new item's index, or LB_ERR or LB_ERRSPACE when it cannot be added.
int CListBox::AddString(const std::wstring& text) {
    return static_cast<int>(SendMessageW(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
