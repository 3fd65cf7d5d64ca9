/*
 * Implements the handle-holding window object. Creation fills in the handle, the owning flag and
 * the module, and the destructor destroys the window only when this object made it. The module is
 * the given one, else the owner's, else whatever the object already held, and the owner's handle
 * becomes the parent. Most members forward to the matching Windows call on the held handle, and
 * CentreWindow works on any handle without an object.
 */
#include "ui/framework/Window.h"

CWindow::~CWindow() {
    // This runs after the destructors of derived classes. For a CWindowImpl, whose destructor has
    // already cleared the window's user data, messages sent during DestroyWindow no longer reach
    // the object. The handle is kept when DestroyWindow fails.
    if (hwnd_ && ownsWindow_ && DestroyWindow(hwnd_)) hwnd_ = nullptr;
}

bool CWindow::Create(LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width, int height,
                     CWindow* owner, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    // SetOwner copies the owner's module first. A non-null instance then overrides it, and with
    // neither, the object's earlier module stays.
    SetOwner(owner);
    if (instance) instance_ = instance;
    // Passes instance_ rather than instance, so CreateEx sees the module already chosen. Being
    // virtual, this may run a derived override such as CWindowImpl's.
    return CreateEx(0, className, title, style, x, y, width, height, owner, menuOrId, instance_, param);
}

bool CWindow::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                       int height, CWindow* owner, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    owner_ = owner;
    // Module precedence is the argument, then the owner's module, then the module held before.
    // With all three null, CreateWindowExW gets a null instance.
    if (instance) {
        instance_ = instance;
    } else if (owner && owner->instance_) {
        instance_ = owner->instance_;
    }
    HWND window = CreateWindowExW(exStyle, className, title, style, x, y, width, height,
                                  owner ? owner->hwnd_ : nullptr, menuOrId, instance_, param);
    if (!window) return false;
    hwnd_ = window;
    // On failure hwnd_ and ownsWindow_ keep their earlier values, while owner_ and instance_ have
    // already changed.
    ownsWindow_ = true;
    return true;
}

void CWindow::SetOwner(CWindow* owner) {
    owner_ = owner;
    if (owner) instance_ = owner->instance_;
}

bool CWindow::GetClientRect(RECT* rect) const { return ::GetClientRect(hwnd_, rect) != FALSE; }
bool CWindow::GetWindowRect(RECT* rect) const { return ::GetWindowRect(hwnd_, rect) != FALSE; }

bool CWindow::MoveWindow(int x, int y, int width, int height, bool repaint) {
    return ::MoveWindow(hwnd_, x, y, width, height, repaint) != FALSE;
}

bool CWindow::ShowWindow(int command) { return ::ShowWindow(hwnd_, command) != FALSE; }
bool CWindow::UpdateWindow() { return ::UpdateWindow(hwnd_) != FALSE; }
bool CWindow::IsWindow() const { return ::IsWindow(hwnd_) != FALSE; }
bool CWindow::IsWindowVisible() const { return ::IsWindowVisible(hwnd_) != FALSE; }
bool CWindow::EnableWindow(bool enable) { return ::EnableWindow(hwnd_, enable) != FALSE; }
HWND CWindow::SetFocus() { return ::SetFocus(hwnd_); }
HDC CWindow::GetDC() { return ::GetDC(hwnd_); }
bool CWindow::SetWindowTextW(const std::wstring& text) { return ::SetWindowTextW(hwnd_, text.c_str()) != FALSE; }

std::wstring CWindow::GetWindowTextW() const {
    // The buffer holds the reported length plus one slot for the NUL that GetWindowTextW writes.
    // It is then cut to the character count returned, so an empty title gives a one-slot buffer
    // and an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
    return text;
}

LRESULT CWindow::SendMessageW(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(hwnd_, message, wParam, lParam);
}

LRESULT CWindow::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

HMENU CWindow::GetMenu() const { return ::GetMenu(hwnd_); }

bool CWindow::ReplaceMenu(HMENU menu) {
    // The old menu is destroyed before SetMenu attaches the new one, so no caller may keep using
    // the old handle. Passing null leaves the window without a menu.
    if (HMENU current = ::GetMenu(hwnd_)) DestroyMenu(current);
    return SetMenu(hwnd_, menu) != FALSE;
}

void CWindow::CentreWindow(HWND window, bool useScreen) {
    RECT bounds{};
    // A handle whose rectangle cannot be read is left where it is.
    if (!::GetWindowRect(window, &bounds)) return;
    const double width = bounds.right - bounds.left;
    const double height = bounds.bottom - bounds.top;
    double centreX = 0;
    double centreY = 0;
    RECT parentBounds{};
    HWND parent = GetParent(window);
    // The parent's rectangle is used only when useScreen is false, a parent exists and its
    // rectangle can be read. Every other case centres on the primary screen.
    if (!useScreen && parent && ::GetWindowRect(parent, &parentBounds)) {
        // The centre is computed in integer screen coordinates: a parent spanning x 100 to 501
        // gives 300, so a 200-wide window gets its left edge at 200.
        centreX = (parentBounds.left + parentBounds.right) / 2;
        centreY = (parentBounds.top + parentBounds.bottom) / 2;
    } else {
        centreX = GetSystemMetrics(SM_CXSCREEN) / 2;
        centreY = GetSystemMetrics(SM_CYSCREEN) / 2;
    }
    POINT topLeft{static_cast<LONG>(centreX - width / 2), static_cast<LONG>(centreY - height / 2)};
    // A child window moves in its parent's client coordinates.
    if (parent && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) MapWindowPoints(HWND_DESKTOP, parent, &topLeft, 1);
    ::MoveWindow(window, topLeft.x, topLeft.y, static_cast<int>(width), static_cast<int>(height), TRUE);
}
