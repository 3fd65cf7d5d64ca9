// What the three pages of the options sheet share: the record they edit,
// kept in each page's own user data, and small readers of their controls.
#pragma once
#include <windows.h>

#include <string>

class CQuorvelOptions;

namespace options_page {

// At WM_INITDIALOG: keeps the record that the sheet gave the page
// (PROPSHEETPAGEW::lParam) and returns it.
CQuorvelOptions* TakeOptions(HWND page, LPARAM initParam);
// The record kept by TakeOptions; null before WM_INITDIALOG.
CQuorvelOptions* Options(HWND page);

bool IsChecked(HWND page, int id);
void Check(HWND page, int id, bool checked);
void Enable(HWND page, int id, bool enabled);
std::wstring ItemText(HWND page, int id);
// The text of a drop-down list's selected item; empty without a selection.
std::wstring SelectedText(HWND page, int id);

// Tells the sheet that the page changed, so that Apply means something.
void MarkChanged(HWND page);
// Answers a WM_NOTIFY: the result goes through DWLP_MSGRESULT.
INT_PTR Answer(HWND page, LRESULT result);

}  // namespace options_page

namespace options_page {

// One page's own part: showing the record, taking it back (false keeps the
// sheet open on this page) and reacting to its controls.
struct PageHandlers {
    void (*show)(HWND page, const CQuorvelOptions& options);
    bool (*apply)(HWND page, CQuorvelOptions& options);
    void (*command)(HWND page, int id);  // may be null
};

// The dialog procedure every page shares: WM_INITDIALOG shows the record,
// the user's WM_COMMAND marks the sheet changed and goes to the page,
// PSN_APPLY applies, and leaving the page is always allowed.
INT_PTR HandlePageMessage(const PageHandlers& handlers, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace options_page
