/*
 * Carries every message of the program's thread to its window, letting the main window's
 * accelerators turn key presses into commands first.
 */
#include "ui/mainframe/MessageLoop.h"

#include "ui/mainframe/MainFrame.h"

int RunMessageLoop(CMainFrame& frame) {
    MSG message{};
    // GetMessageW gives 0 on WM_QUIT and -1 on an error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (frame.TranslateAccelerator(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT this holds the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
