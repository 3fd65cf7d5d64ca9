/*
 * Shows the start-up dialog from whichever module holds its template, centres it and keeps it up
 * for a fixed time while the thread's messages are dispatched, then destroys it.
 */
#include "ui/mainframe/Splash.h"

#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "ui/framework/Window.h"
#include "util/MessagePump.h"

namespace {

// Returns TRUE only for WM_INITDIALOG, so the dialog manager sets the default focus; every other
// message gets the default handling.
INT_PTR CALLBACK SplashProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

void ShowSplash(DWORD milliseconds) {
    HINSTANCE module = FindResourceModule(IDD_SPLASH, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    HWND splash = CreateDialogParamW(module, MAKEINTRESOURCEW(IDD_SPLASH), nullptr, SplashProc, 0);
    if (!splash) return;
    CWindow::CentreWindow(splash, true);
    ShowWindow(splash, SW_SHOW);
    UpdateWindow(splash);
    // A timer wakes the wait; messages keep the picture painted meanwhile.
    const ULONGLONG end = GetTickCount64() + milliseconds;
    // The clock is read again on each pass, so each wait lasts at most the time left: after 500 of
    // 2000 ms, it waits up to 1500 ms.
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        // MWMO_INPUTAVAILABLE also returns when input is already queued but was seen earlier, so
        // the wait does not block over it.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        PumpMessages();
    }
    DestroyWindow(splash);
}
