// A child control: a window found in its owner by control identifier, or
// attached by handle, or created by the object. A control that the object
// did not create is not destroyed with it.
#pragma once
#include "ui/framework/Window.h"

class CControl : public CWindow {
public:
    CControl(HWND window, CWindow* owner);
    explicit CControl(UINT id = 0, CWindow* owner = nullptr);

    // Stores the owner, then attaches to the owner window's item with this
    // control's identifier when both are there.
    void SetOwner(CWindow* owner) override;
    // Stores the identifier and attaches the same way.
    void SetId(UINT id);
    UINT GetId() const { return id_; }

    // The window class the control belongs to.
    virtual LPCWSTR GetClassName() const { return L"Control"; }
    // A WM_NOTIFY of the owner; each control decides whether it concerns
    // it. Base: 1.
    virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);

protected:
    // True when the notification comes from this control's window.
    bool IsFromThisControl(LPARAM lParam) const;

private:
    void AttachToOwnerItem();

    UINT id_ = 0;
};
