// A message-only window standing for the instance. The server shows no user
// interface; clients read the handle (Application.Hwnd) to find the
// instance's process with GetWindowThreadProcessId.
#pragma once

#include <windows.h>

namespace sheetserver {

class InstanceWindow {
public:
    InstanceWindow();
    ~InstanceWindow();
    InstanceWindow(const InstanceWindow&) = delete;
    InstanceWindow& operator=(const InstanceWindow&) = delete;

    // Null when the window could not be created.
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_;
};

}  // namespace sheetserver
