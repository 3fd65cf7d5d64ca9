/*
 * A control attaches to its window in one of two ways. It takes a handle directly, or it looks up
 * its identifier in the owner window with GetDlgItem once it has both an owner window and a
 * nonzero identifier. SetOwner and SetId each retry that lookup.
 */
#include "ui/framework/Control.h"

CControl::CControl(HWND window, CWindow* owner) {
    StoreOwner(owner);
    if (owner) SetInstance(owner->GetInstance());
    Attach(window);
}

// Calling this class's SetOwner explicitly means an identifier and owner given together attach the
// window at construction.
CControl::CControl(UINT id, CWindow* owner) : id_(id) { CControl::SetOwner(owner); }

void CControl::SetOwner(CWindow* owner) {
    CWindow::SetOwner(owner);
    AttachToOwnerItem();
}

void CControl::SetId(UINT id) {
    id_ = id;
    AttachToOwnerItem();
}

void CControl::AttachToOwnerItem() {
    HWND ownerWindow = GetOwnerHandle();
    if (ownerWindow && id_ != 0) Attach(GetDlgItem(ownerWindow, static_cast<int>(id_)));
}

LRESULT CControl::OnNotify(WPARAM, LPARAM) { return 1; }

bool CControl::IsFromThisControl(LPARAM lParam) const {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A control with no window never claims a notification.
    return header && GetHandle() && header->hwndFrom == GetHandle();
}
