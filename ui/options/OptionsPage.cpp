/*
 * Holds what every options page shares. At WM_INITDIALOG, the record pointer that the sheet passes
 * through PROPSHEETPAGEW::lParam is stored in the page's DWLP_USER slot and read back for later
 * messages. HandlePageMessage routes each message to the page's PageHandlers. A file-level flag
 * silences WM_COMMAND while a page fills its controls, so only the user's edits mark the sheet
 * changed.
 */
#include "ui/options/OptionsPage.h"

#include <commctrl.h>
#include <prsht.h>

namespace options_page {

CQuorvelOptions* TakeOptions(HWND page, LPARAM initParam) {
    // At WM_INITDIALOG, lParam points at the page's PROPSHEETPAGEW. A null there stores null, and
    // the page then shows nothing.
    auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(initParam);
    auto* options = sheetPage ? reinterpret_cast<CQuorvelOptions*>(sheetPage->lParam) : nullptr;
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(options));
    return options;
}

CQuorvelOptions* Options(HWND page) {
    return reinterpret_cast<CQuorvelOptions*>(GetWindowLongPtrW(page, DWLP_USER));
}

bool IsChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void Check(HWND page, int id, bool checked) { CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED); }

void Enable(HWND page, int id, bool enabled) { EnableWindow(GetDlgItem(page, id), enabled); }

std::wstring ItemText(HWND page, int id) {
    HWND item = GetDlgItem(page, id);
    // One extra character leaves room for the NUL that GetWindowTextW writes. The string is then
    // cut to the count copied: "abc" gets a buffer of 4 and ends at 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring SelectedText(HWND page, int id) {
    const LRESULT index = SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0);
    // A list without a selection, or an unreadable item, gives an empty string.
    if (index == CB_ERR) return {};
    const LRESULT length = SendDlgItemMessageW(page, id, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The buffer is one character longer than the item's length, so the NUL fits, and the resize
    // then drops it.
    SendDlgItemMessageW(page, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void MarkChanged(HWND page) { PropSheet_Changed(GetParent(page), page); }

// A dialog procedure returns a notification's result through DWLP_MSGRESULT, and TRUE says the
// message was handled.
INT_PTR Answer(HWND page, LRESULT result) {
    SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace options_page

namespace options_page {

namespace {
// Set while a page fills its controls: the notifications that filling sends
// are not the user's changes.
bool g_showing = false;
}  // namespace

INT_PTR HandlePageMessage(const PageHandlers& handlers, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (CQuorvelOptions* options = TakeOptions(page, lParam)) {
            // The flag stays set only while show runs, so the notifications its control updates
            // send are ignored below.
            g_showing = true;
            handlers.show(page, *options);
            g_showing = false;
        }
        return TRUE;
    case WM_COMMAND:
        // Filling a control sends WM_COMMAND too. These notifications are swallowed without
        // marking the sheet changed.
        if (g_showing) return TRUE;
        MarkChanged(page);
        if (handlers.command) handlers.command(page, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY:
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case PSN_APPLY: {
            CQuorvelOptions* options = Options(page);
            // A page without a record accepts the apply. A page whose apply returns false answers
            // PSNRET_INVALID_NOCHANGEPAGE, which keeps the sheet open on that page.
            return Answer(page, !options || handlers.apply(page, *options) ? PSNRET_NOERROR
                                                                           : PSNRET_INVALID_NOCHANGEPAGE);
        }
        case PSN_KILLACTIVE:
            // FALSE in DWLP_MSGRESULT lets the page lose activation without any check.
            return Answer(page, FALSE);
        case PSN_RESET:
            // Cancel writes nothing back; the record changes only in apply.
            return Answer(page, 0);
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace options_page
