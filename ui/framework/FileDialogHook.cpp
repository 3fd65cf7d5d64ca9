#include "ui/framework/FileDialogHook.h"

#include "ui/framework/Window.h"

UINT_PTR CALLBACK CentreFileDialogHook(HWND hook, UINT message, WPARAM, LPARAM) {
    // An explorer-style hook is a child of the dialog it serves.
    if (message == WM_INITDIALOG) {
        HWND dialog = GetParent(hook);
        CWindow::CentreWindow(dialog, true);
        SetForegroundWindow(dialog);
    }
    return 0;
}
