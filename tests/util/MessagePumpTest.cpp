/*
 * Checks that PumpMessages dispatches at most one waiting message per call and returns at once
 * when none wait. It does this with a counting message-only window that receives two posted WM_APP
 * messages.
 */
#include "util/MessagePump.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// This is a global because a window procedure cannot capture state; it counts WM_APP messages
// only.
int g_received = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        ++g_received;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST(PumpMessages, DispatchesOneWaitingMessageAndNeverWaits) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuorvelPumpTest";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    // HWND_MESSAGE as the parent makes a message-only window: it is never shown and gets no
    // broadcasts.
    HWND window = CreateWindowW(L"QuorvelPumpTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    // Let window creation's own messages go first.
    MSG pending;
    while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pending);

    PostMessageW(window, WM_APP, 0, 0);
    PostMessageW(window, WM_APP, 0, 0);
    PumpMessages();
    EXPECT_EQ(g_received, 1);
    PumpMessages();
    EXPECT_EQ(g_received, 2);
    PumpMessages();  // empty queue: returns at once
    EXPECT_EQ(g_received, 2);

    DestroyWindow(window);
}
