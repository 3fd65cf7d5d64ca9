/*
 * Helpers for a driver thread that works the windows of a user-interface thread. That thread must
 * be pumping messages, usually through PumpUntil. The driver finds windows by polling with
 * WaitForWindow and FindThreadWindow. It reads and changes dialog items with sent messages, which
 * block until the user-interface thread handles them. Buttons are pressed with PressButton, which
 * posts its message, so the driver is not held up while the dialog closes. AnswerBox combines
 * these: it finds a message box, reads it, presses OK and waits for the box to go. CDriverThread
 * starts the driver at once and joins it on destruction.
 */
#include "ui/support/UiDriver.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

namespace uitest {

HWND WaitForWindow(const std::function<HWND()>& find, DWORD timeoutMs) {
    // GetTickCount64 does not wrap, so with the default 15000 ms the loop gives up once 15 s have
    // passed since the call.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        // find is tried before the deadline check, so a timeout of 0 still looks once.
        if (HWND window = find()) return window;
        if (GetTickCount64() >= deadline) return nullptr;
        // Nothing to wait on across threads for a window that does not exist
        // yet: give the user-interface thread the processor and look again.
        Sleep(5);
    }
}

HWND FindThreadWindow(DWORD threadId, const std::wstring& title) {
    // The enumeration callback must be a captureless lambda to convert to a plain function
    // pointer, so its input and result travel through this struct in LPARAM.
    struct Search {
        const std::wstring* title;
        HWND found;
    } search{&title, nullptr};
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            // A window that exists but is not yet shown is skipped, and the search goes on.
            if (!IsWindowVisible(window)) return TRUE;
            // An empty title matches the first visible window in enumeration order.
            if (!s->title->empty() && WindowText(window) != *s->title) return TRUE;
            s->found = window;
            // Returning FALSE stops the enumeration; the return value of EnumThreadWindows is
            // ignored, and only found carries the answer.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForThreadWindow(DWORD threadId, const std::wstring& title, DWORD timeoutMs) {
    return WaitForWindow([&] { return FindThreadWindow(threadId, title); }, timeoutMs);
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs) {
    // WaitForWindow only waits for a non-null result, so HWND_MESSAGE serves as a non-null marker
    // for "gone"; it is never used as a window.
    return WaitForWindow([&]() -> HWND { return IsWindow(window) ? nullptr : HWND_MESSAGE; }, timeoutMs) != nullptr;
}

std::wstring WindowText(HWND window) {
    // The buffer holds 1023 characters plus the terminator, and longer text is cut. It starts
    // empty, so a window that does not answer gives an empty string.
    wchar_t text[1024] = L"";
    // WM_GETTEXT rather than GetWindowTextW: it reads controls of other
    // threads too.
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// BST_INDETERMINATE counts as not checked.
bool IsChecked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::wstring Text(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetText(HWND dialog, int id, const std::wstring& text) {
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring ListItemText(HWND list, int row, int column) {
    // The buffer holds 2047 characters plus the terminator; longer cell text is cut to that
    // length.
    wchar_t text[2048] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::wstring MessageBoxText(HWND box) {
    std::wstring found;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM param) -> BOOL {
            wchar_t className[32] = L"";
            // Class names longer than 31 characters are cut, so they cannot equal "Static".
            GetClassNameW(child, className, 32);
            if (lstrcmpiW(className, L"Static") != 0) return TRUE;
            std::wstring text = WindowText(child);
            // Statics with no text are passed over, so the search goes on to one that shows text.
            if (text.empty()) return TRUE;
            *reinterpret_cast<std::wstring*>(param) = text;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

namespace {

void NotifyChange(HWND dialog, int id, WORD code) {
    // This is the WM_COMMAND a control sends its parent: the identifier in the low word, the
    // notification in the high word, and the control's handle. Setting a selection by message does
    // not notify the dialog, so the helpers send it themselves.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

void ChooseItem(HWND dialog, int id, int index) {
    // The notification is sent even when the index is out of range and the selection does not
    // change.
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyChange(dialog, id, CBN_SELCHANGE);
}

void ChooseItem(HWND dialog, int id, const std::wstring& text) {
    // With a start index of -1, CB_SELECTSTRING searches the whole list for the first item whose
    // text begins with `text`, ignoring case. For example, L"Ma" would select "March" if it comes
    // before "May".
    SendDlgItemMessageW(dialog, id, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    NotifyChange(dialog, id, CBN_SELCHANGE);
}

void SelectRow(HWND dialog, int id, int row) {
    SendDlgItemMessageW(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    NotifyChange(dialog, id, LBN_SELCHANGE);
}

AnsweredBox AnswerBox(HWND box) {
    // A null box, such as one that WaitForThreadWindow gave up on, gives an empty caption and text
    // and presses nothing.
    if (!box) return {};
    // The caption and text are read before OK is pressed, because afterwards the window is gone.
    AnsweredBox seen{WindowText(box), MessageBoxText(box)};
    PressButton(box, IDOK);
    // The result is ignored: a box that stays open still returns what was read.
    WaitForWindowGone(box);
    return seen;
}

AnsweredBox AnswerBox(DWORD threadId, const std::wstring& caption) {
    return AnswerBox(WaitForThreadWindow(threadId, caption));
}

void PressButton(HWND dialog, int id) {
    // Posted rather than sent, so the driver returns at once while the dialog's own loop handles
    // the press and closes.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The driver starts running at once, alongside the thread that constructs this object; that thread
// is expected to pump messages meanwhile.
CDriverThread::CDriverThread(std::function<void()> driver) : thread_(std::move(driver)) {}

CDriverThread::~CDriverThread() {
    // Blocks until the driver returns, so the owning thread should pump until the driver is done
    // before this object goes.
    if (thread_.joinable()) thread_.join();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        // The predicate may also change on another thread, without a message:
        // look at it again at least every 50 ms.
        const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50));
        // MWMO_INPUTAVAILABLE also wakes for messages already in the queue that an earlier peek
        // saw but did not remove.
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        // Every waiting message is dispatched before done() is checked again.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

}  // namespace uitest
