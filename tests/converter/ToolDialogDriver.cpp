/*
 * Shows a dialog modally on this thread while a driver thread finds it by caption, runs drive on
 * it, and cancels anything still open so DoModal returns.
 */
#include "ToolDialogDriver.h"

#include "ui/support/UiDriver.h"

bool DriveToolDialog(CDialog& dialog, const std::wstring& caption, const std::function<void(HWND)>& drive) {
    const DWORD uiThread = GetCurrentThreadId();
    bool shown = false;
    {
        uitest::CDriverThread driver([&] {
            HWND window = uitest::WaitForThreadWindow(uiThread, caption);
            if (!window) {
                // Whatever showed instead is closed, so that the test ends.
                if (HWND other = uitest::FindThreadWindow(uiThread)) uitest::PressButton(other, IDCANCEL);
                return;
            }
            shown = true;
            drive(window);
            if (IsWindow(window)) {
                uitest::PressButton(window, IDCANCEL);
                uitest::WaitForWindowGone(window);
            }
        });
        // Blocks until the dialog ends, whichever of those steps closed it.
        dialog.DoModal();
    }
    return shown;
}
