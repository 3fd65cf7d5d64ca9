// A native window held by an object: the handle, the module its resources
// come from and its owner object (whose window is the parent). The wrappers
// are one Windows call each on the held handle.
#pragma once
#include <windows.h>

#include <string>

class CWindow {
public:
    CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;
    // Destroys the window when this object created it.
    virtual ~CWindow();

    // CreateWindowExW with extended style 0 and the owner's window as parent.
    // The module is the given one, else the owner's. True when a window was
    // made.
    virtual bool Create(LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width, int height,
                        CWindow* owner, HMENU menuOrId, HINSTANCE instance, LPVOID param);
    // The same with an extended style; stores the owner without SetOwner.
    virtual bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                          int width, int height, CWindow* owner, HMENU menuOrId, HINSTANCE instance,
                          LPVOID param);
    // Stores the owner and, when there is one, takes its module.
    virtual void SetOwner(CWindow* owner);
    virtual bool GetClientRect(RECT* rect) const;

    HWND GetHandle() const { return hwnd_; }
    HINSTANCE GetInstance() const { return instance_; }
    CWindow* GetOwner() const { return owner_; }
    // Held handle of the owner's window, or null.
    HWND GetOwnerHandle() const { return owner_ ? owner_->hwnd_ : nullptr; }

    bool GetWindowRect(RECT* rect) const;
    bool MoveWindow(int x, int y, int width, int height, bool repaint = true);
    bool ShowWindow(int command);
    bool UpdateWindow();
    bool IsWindow() const;
    bool IsWindowVisible() const;
    bool EnableWindow(bool enable);
    HWND SetFocus();
    HDC GetDC();
    bool SetWindowTextW(const std::wstring& text);
    std::wstring GetWindowTextW() const;
    LRESULT SendMessageW(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam);
    HMENU GetMenu() const;
    // Destroys the current menu, then attaches the new one.
    bool ReplaceMenu(HMENU menu);

    // Moves the window, size unchanged, so that its centre lies on the
    // centre of its parent's window rectangle, or on the centre of the
    // screen when useScreen is set or it has no parent.
    static void CentreWindow(HWND window, bool useScreen);

protected:
    // Adopts a window that this object did not create and must not destroy.
    void Attach(HWND window) {
        hwnd_ = window;
        ownsWindow_ = false;
    }
    // Forgets the handle (the window is gone or about to go).
    void Detach() { hwnd_ = nullptr; }
    void SetInstance(HINSTANCE instance) { instance_ = instance; }
    void StoreOwner(CWindow* owner) { owner_ = owner; }

private:
    HWND hwnd_ = nullptr;
    HINSTANCE instance_ = nullptr;
    CWindow* owner_ = nullptr;  // not owned
    bool ownsWindow_ = false;
};
