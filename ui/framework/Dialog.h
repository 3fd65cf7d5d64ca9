// A modal dialog built from a template of the resource module. WM_COMMAND,
// WM_NOTIFY and WM_CTLCOLORBTN reach the virtual operations of the dialog
// object whose window received them; while a dialog opened from another one
// runs, its window is the one that receives them.
#pragma once
#include "ui/framework/Window.h"

#include <set>
#include <vector>

class CControl;

class CDialog : public CWindow {
public:
    CDialog(UINT templateId, CWindow* owner);
    ~CDialog() override;

    // Runs the dialog with the owner object's window as owner (else the
    // active window) and returns what it was ended with. A template that
    // neither the resource module nor the program holds, or a dialog that
    // could not be made, gives 0: callers take it as a cancel.
    virtual INT_PTR DoModal();
    // Ends the dialog with that result; returns 1.
    int EndModal(INT_PTR result);

    // Adds a control to the set whose members the base OnNotify informs;
    // null and repeats are ignored.
    void RegisterControl(CControl* control);
    UINT GetTemplateId() const { return templateId_; }

    // The dialogs whose modal loop runs, most recent last.
    static const std::vector<CDialog*>& ModalStack();

protected:
    virtual INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnCommand(WPARAM wParam, LPARAM lParam);
    // Centres the dialog over its owner; TRUE lets Windows set the focus.
    virtual INT_PTR InitValues(WPARAM wParam, LPARAM lParam);
    // Base: ends with IDOK / IDCANCEL; answers 0.
    virtual int OnOK();
    virtual int OnCancel();
    // Offers the notification to every registered control; answers 0.
    virtual INT_PTR OnNotify(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnCtlColorBtn(WPARAM wParam, LPARAM lParam);
    // Any other message after WM_INITDIALOG; base: 0 (default handling).
    virtual INT_PTR OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The convention of the operation dialogs: IDOK calls OnOK, IDCANCEL
    // OnCancel, both answering 1; other identifiers answer 0.
    INT_PTR RouteOkCancel(WPARAM wParam);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void LeaveModalStack();

    UINT templateId_;
    std::set<CControl*> controls_;  // not owned
};
