// Handler objects of a window's message and command lists. A CEventDelegate
// binds one member function of the window's class to one message number or
// command identifier.
#pragma once
#include <windows.h>

class CWindowImpl;

class CDelegate {
public:
    explicit CDelegate(UINT id) : id_(id) {}
    CDelegate(const CDelegate&) = delete;
    CDelegate& operator=(const CDelegate&) = delete;
    virtual ~CDelegate() = default;

    UINT GetId() const { return id_; }
    // The handler's answer when message equals the identifier, else 0.
    virtual int OnMessage(CWindowImpl& owner, UINT message, WPARAM wParam, LPARAM lParam) const = 0;
    // The handler's answer, called with (id, lParam), when id equals the
    // identifier, else 0.
    virtual int OnCommand(CWindowImpl& owner, UINT id, LPARAM lParam) const = 0;

private:
    UINT id_;
};

// Owner is the window class the handler belongs to; the window that holds
// the delegate must be an Owner (CWindowImpl::AddMessageHandler checks it).
template <class Owner>
class CEventDelegate : public CDelegate {
public:
    using Handler = int (Owner::*)(WPARAM, LPARAM);

    CEventDelegate(UINT id, Handler handler) : CDelegate(id), handler_(handler) {}

    int OnMessage(CWindowImpl& owner, UINT message, WPARAM wParam, LPARAM lParam) const override {
        return message == GetId() ? (static_cast<Owner&>(owner).*handler_)(wParam, lParam) : 0;
    }
    int OnCommand(CWindowImpl& owner, UINT id, LPARAM lParam) const override {
        return id == GetId() ? (static_cast<Owner&>(owner).*handler_)(id, lParam) : 0;
    }

private:
    Handler handler_;
};
