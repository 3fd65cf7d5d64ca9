/*
 * DoModal passes the object pointer to DialogProc. On WM_INITDIALOG, DialogProc stores the pointer
 * in DWLP_USER, pushes the dialog onto the shared modal stack and attaches the window, then sends
 * later messages through HandleMessage to the virtual handlers. The stack entry is removed by
 * EndModal, after the modal loop returns, and on destruction. The window is detached when DoModal
 * returns. Registered controls are not owned; they only receive forwarded WM_NOTIFY messages.
 */
#include "ui/framework/Dialog.h"

#include "ui/framework/Control.h"
#include "ui/framework/ResourceModule.h"

#include <algorithm>

namespace {

// Dialogs appear in the order their WM_INITDIALOG arrived. Removing one leaves the others in that
// order.
std::vector<CDialog*> g_modalStack;

}  // namespace

CDialog::CDialog(UINT templateId, CWindow* owner) : templateId_(templateId) { CDialog::SetOwner(owner); }

// Removing the entry here means the shared stack never keeps a pointer to a destroyed dialog.
CDialog::~CDialog() { LeaveModalStack(); }

const std::vector<CDialog*>& CDialog::ModalStack() { return g_modalStack; }

void CDialog::RegisterControl(CControl* control) {
    if (control) controls_.insert(control);
}

INT_PTR CDialog::DoModal() {
    HWND ownerWindow = GetOwnerHandle();
    // With no owner object window, the thread's active window becomes the owner and is disabled
    // while the dialog runs.
    if (!ownerWindow) ownerWindow = GetActiveWindow();
    // A language library without this template shows the program's own.
    HINSTANCE module = FindResourceModule(templateId_, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    const INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(templateId_), ownerWindow, DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    LeaveModalStack();
    Detach();
    // A dialog ended with 0 looks the same to the caller as one that could not be made.
    return result == -1 ? 0 : result;
}

int CDialog::EndModal(INT_PTR result) {
    // EndDialog only marks the dialog to end; the modal loop returns after the current handler.
    // Removing the entry now means ModalStack stops listing the dialog while it closes.
    EndDialog(GetHandle(), result);
    LeaveModalStack();
    return 1;
}

void CDialog::LeaveModalStack() {
    // The erase-remove pattern removes every occurrence, so a second call, as EndModal followed by
    // DoModal makes, has no further effect.
    g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), this), g_modalStack.end());
}

INT_PTR CDialog::OnInitDialog(WPARAM, LPARAM) { return 0; }
INT_PTR CDialog::OnCommand(WPARAM, LPARAM) { return 0; }

INT_PTR CDialog::InitValues(WPARAM, LPARAM) {
    // The false argument selects centring over the owner. The file dialog hook passes true to
    // centre on the screen.
    CentreWindow(GetHandle(), false);
    return TRUE;
}

int CDialog::OnOK() {
    EndModal(IDOK);
    return 0;
}

int CDialog::OnCancel() {
    EndModal(IDCANCEL);
    return 0;
}

INT_PTR CDialog::OnNotify(WPARAM wParam, LPARAM lParam) {
    // Every registered control sees every notification and must check the sender itself. Their
    // answers are discarded.
    for (CControl* control : controls_) control->OnNotify(wParam, lParam);
    return 0;
}

INT_PTR CDialog::OnCtlColorBtn(WPARAM, LPARAM) { return 0; }
INT_PTR CDialog::OnOtherMessage(UINT, WPARAM, LPARAM) { return 0; }

INT_PTR CDialog::RouteOkCancel(WPARAM wParam) {
    // Only the identifier in the low word counts. Any notification code from IDOK or IDCANCEL is
    // routed the same way.
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return 1;
    case IDCANCEL:
        OnCancel();
        return 1;
    default:
        return 0;
    }
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY:
        return OnNotify(wParam, lParam);
    case WM_CTLCOLORBTN:
        return OnCtlColorBtn(wParam, lParam);
    default:
        return OnOtherMessage(message, wParam, lParam);
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        // The pointer is stored before any handler runs, so messages sent during OnInitDialog
        // already reach this object.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        g_modalStack.push_back(dialog);
        dialog->Attach(window);
        dialog->OnInitDialog(wParam, lParam);
        return dialog->InitValues(wParam, lParam);
    }
    // Messages before WM_INITDIALOG (WM_SETFONT, ...) find no object yet.
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog) return 0;
    // After WM_NCDESTROY clears the pointer, no later message reaches the object, which may be
    // destroyed once DoModal returns.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        return 0;
    }
    // The answer is the dialog procedure's result, so 0 leaves the message to the default dialog
    // handling.
    return dialog->HandleMessage(message, wParam, lParam);
}
