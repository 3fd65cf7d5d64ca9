// Driving real windows from a test: a driver thread finds the windows the
// user-interface thread shows and talks to them with window messages, as a
// person would with mouse and keyboard, while the user-interface thread runs
// its message loop.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace uitest {

// Waits for find() to give a window, looking again whenever the
// user-interface thread had time to make one; null after timeoutMs.
HWND WaitForWindow(const std::function<HWND()>& find, DWORD timeoutMs = 15000);

// A visible top-level window of the thread whose title is exactly `title`
// (any title when empty), or null.
HWND FindThreadWindow(DWORD threadId, const std::wstring& title = {});
// WaitForWindow with FindThreadWindow.
HWND WaitForThreadWindow(DWORD threadId, const std::wstring& title = {}, DWORD timeoutMs = 15000);
// Waits until the window is gone; false after timeoutMs.
bool WaitForWindowGone(HWND window, DWORD timeoutMs = 15000);

// The text of a window (a dialog item, a static, a message box's text).
std::wstring WindowText(HWND window);
// The static text of a message box: its first "Static" child with text.
std::wstring MessageBoxText(HWND box);
// Presses a dialog or message-box button by identifier, as a click does.
void PressButton(HWND dialog, int id);

// Dialog items by identifier, as a person sees and changes them.
void Click(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
std::wstring Text(HWND dialog, int id);
void SetText(HWND dialog, int id, const std::wstring& text);
// Chooses a drop-down list item, by index or by its text, or a list box row,
// as a click does: the selection, then the notification to the dialog.
void ChooseItem(HWND dialog, int id, int index);
void ChooseItem(HWND dialog, int id, const std::wstring& text);
void SelectRow(HWND dialog, int id, int row);

// A message box as a person read it before pressing OK; empty when none came.
struct AnsweredBox {
    std::wstring caption, text;
};
AnsweredBox AnswerBox(HWND box);
// The thread's message box with this caption, once it shows.
AnsweredBox AnswerBox(DWORD threadId, const std::wstring& caption);
// The text of a list view's cell.
std::wstring ListItemText(HWND list, int row, int column);

// Runs the driver on its own thread; the destructor waits for it.
class CDriverThread {
public:
    explicit CDriverThread(std::function<void()> driver);
    ~CDriverThread();
    CDriverThread(const CDriverThread&) = delete;
    CDriverThread& operator=(const CDriverThread&) = delete;

private:
    std::thread thread_;
};

// Runs the calling thread's message loop until the predicate holds (checked
// after every message) or timeoutMs passes; false on time-out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000);

}  // namespace uitest
