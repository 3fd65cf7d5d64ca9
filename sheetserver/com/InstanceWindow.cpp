#include "InstanceWindow.h"

namespace sheetserver {

// "Message" is the system's class for message-only windows.
InstanceWindow::InstanceWindow()
    : hwnd_(CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}

InstanceWindow::~InstanceWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace sheetserver
