/*
 * Connects native windows of classes registered with ClassWindowProc to their CWindowImpl objects
 * through the window's user data. Creation binds the object after CreateWindowExW returns and
 * calls OnCreated, where a derived class fills the two handler lists. ClassWindowProc then
 * forwards each message to WindowProc, which walks the matching list. The link is cut on
 * WM_NCDESTROY or in the destructor, whichever comes first, and after that messages get only
 * DefWindowProcW.
 */
#include "ui/framework/WindowImpl.h"

CWindowImpl::~CWindowImpl() {
    // The window may still send messages while it is destroyed: from now on
    // they must not reach this object.
    if (HWND window = GetHandle()) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

bool CWindowImpl::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                           int width, int height, CWindow* owner, HMENU menuOrId, HINSTANCE instance,
                           LPVOID param) {
    if (!CWindow::CreateEx(exStyle, className, title, style, x, y, width, height, owner, menuOrId, instance,
                           param))
        return false;
    // Binding only after creation means WM_CREATE and earlier messages never reach the handler
    // lists.
    BindToWindow();
    return true;
}

void CWindowImpl::BindToWindow() {
    // The whole pointer: the build is 64-bit.
    SetWindowLongPtrW(GetHandle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // OnCreated runs with the user data already set, so messages sent by its own calls can already
    // reach handlers it has added.
    OnCreated();
}

void CWindowImpl::AddMessageHandler(std::unique_ptr<CDelegate> handler) {
    // A null handler is dropped silently; MakeDelegate returns one when this object is not of the
    // bound member's class.
    if (handler) messageHandlers_.push_back(std::move(handler));
}

void CWindowImpl::AddCommandHandler(std::unique_ptr<CDelegate> handler) {
    if (handler) commandHandlers_.push_back(std::move(handler));
}

int CWindowImpl::DispatchMessageHandler(const CDelegate& handler, UINT message, WPARAM wParam, LPARAM lParam) {
    // These virtual hooks let a derived class wrap or replace each handler call without changing
    // the list walk.
    return handler.OnMessage(*this, message, wParam, lParam);
}

int CWindowImpl::DispatchCommandHandler(const CDelegate& handler, UINT id, LPARAM lParam) {
    return handler.OnCommand(*this, id, lParam);
}

LRESULT CWindowImpl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the low word of wParam, the command or control identifier, is matched; the notification
    // code in the high word is not passed to the handler.
    if (message == WM_COMMAND) {
        for (const auto& handler : commandHandlers_)
            if (const int answer = DispatchCommandHandler(*handler, LOWORD(wParam), lParam)) return answer;
        // A handler that does its work but answers 0 lets later handlers with the same key run
        // too. Answers are int, widened to LRESULT.
        return 0;
    }
    for (const auto& handler : messageHandlers_)
        if (const int answer = DispatchMessageHandler(*handler, message, wParam, lParam)) return answer;
    return 0;
}

LRESULT CALLBACK CWindowImpl::ClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows of this class before binding or after unbinding have user data 0 and take the
    // default path.
    auto* object = reinterpret_cast<CWindowImpl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!object) return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message of the window: the object outlives it and must not
        // destroy it again.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The object still sees WM_NCDESTROY, but with the link already cut, any message its
        // handler sends to the window goes to DefWindowProcW.
        object->WindowProc(message, wParam, lParam);
        // Clearing the handle makes the CWindow destructor skip DestroyWindow and this class's
        // destructor skip clearing the user data.
        object->Detach();
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return object->WindowProc(message, wParam, lParam);
}
