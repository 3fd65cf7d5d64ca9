// A window of the program's own class whose messages reach member functions
// of the object through two ordered handler lists: one matched on the
// message number, one on the command identifier of WM_COMMAND.
#pragma once
#include "ui/framework/Delegate.h"
#include "ui/framework/Window.h"

#include <memory>
#include <type_traits>
#include <vector>

class CWindowImpl : public CWindow {
public:
    CWindowImpl() = default;
    ~CWindowImpl() override;

    // After the window is made (Create comes here too), stores this object
    // in its user data and calls OnCreated. Messages sent while
    // CreateWindowExW runs get DefWindowProcW.
    bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                  int height, CWindow* owner, HMENU menuOrId, HINSTANCE instance, LPVOID param) override;

    // Appends to the list; null is ignored. The window owns the handler.
    void AddMessageHandler(std::unique_ptr<CDelegate> handler);
    void AddCommandHandler(std::unique_ptr<CDelegate> handler);
    // Binds a member function of the window's own class.
    template <class Owner>
    void AddMessageHandler(UINT message, int (Owner::*handler)(WPARAM, LPARAM)) {
        AddMessageHandler(MakeDelegate<Owner>(message, handler));
    }
    template <class Owner>
    void AddCommandHandler(UINT id, int (Owner::*handler)(WPARAM, LPARAM)) {
        AddCommandHandler(MakeDelegate<Owner>(id, handler));
    }

    // Offers the message to the handlers in the order they were added; the
    // walk stops at the first nonzero answer, which is returned (0 when no
    // handler took it). WM_COMMAND goes to the command list with
    // LOWORD(wParam), every other message to the message list. A window that
    // wants default processing calls DefWindowProcW when this answers 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The window procedure to register for classes whose windows are
    // CWindowImpl objects.
    static LRESULT CALLBACK ClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual int DispatchMessageHandler(const CDelegate& handler, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int DispatchCommandHandler(const CDelegate& handler, UINT id, LPARAM lParam);
    // Called once the object is bound to its window; fills the handler lists.
    virtual void OnCreated() {}

private:
    template <class Owner>
    std::unique_ptr<CDelegate> MakeDelegate(UINT id, int (Owner::*handler)(WPARAM, LPARAM)) {
        static_assert(std::is_base_of_v<CWindowImpl, Owner>);
        // A delegate calls its handler on this object as an Owner.
        if (!dynamic_cast<Owner*>(this)) return nullptr;
        return std::make_unique<CEventDelegate<Owner>>(id, handler);
    }
    void BindToWindow();

    std::vector<std::unique_ptr<CDelegate>> messageHandlers_;
    std::vector<std::unique_ptr<CDelegate>> commandHandlers_;
};
