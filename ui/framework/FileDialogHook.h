// The hook the program's open and save dialogs share: it centres the dialog
// on the screen when it opens.
#pragma once
#include <windows.h>

// For OPENFILENAMEW::lpfnHook with OFN_EXPLORER | OFN_ENABLEHOOK.
UINT_PTR CALLBACK CentreFileDialogHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
