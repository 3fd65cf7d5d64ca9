/*
 * Takes at most one queued message, translates key input, then dispatches it.
 */
#include "util/MessagePump.h"

#include <windows.h>

void PumpMessages() {
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
