/*
 * A small modal dialog that shows a value and its replacement in two edits. On OK it copies them
 * into members the caller reads after DoModal returns 1. On Cancel those members keep what the
 * constructor was given.
 */
#include "dialogs/DialogReplacePair.h"

#include "resources/resource.h"

#include <utility>

CDialogReplacePair::CDialogReplacePair(CWindow* owner, std::wstring value, std::wstring replacement)
    : CDialog(IDD_REPLACE_PAIR, owner), valueEdit_(IDC_PAIR_VALUE), replacementEdit_(IDC_PAIR_REPLACEMENT),
      value_(std::move(value)), replacement_(std::move(replacement)) {}

INT_PTR CDialogReplacePair::OnInitDialog(WPARAM, LPARAM) {
    for (CEdit* edit : {&valueEdit_, &replacementEdit_}) {
        edit->SetOwner(this);
        RegisterControl(edit);
    }
    return 1;
}

INT_PTR CDialogReplacePair::InitValues(WPARAM wParam, LPARAM lParam) {
    valueEdit_.SetWindowTextW(value_);
    replacementEdit_.SetWindowTextW(replacement_);
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogReplacePair::OnCommand(WPARAM wParam, LPARAM) { return RouteOkCancel(wParam); }

int CDialogReplacePair::OnOK() {
    value_ = valueEdit_.GetWindowTextW();
    // An empty value also clears the replacement, so an OK with no value yields an empty pair.
    replacement_ = value_.empty() ? std::wstring() : replacementEdit_.GetWindowTextW();
    return EndModal(1);
}

int CDialogReplacePair::OnCancel() { return EndModal(0); }
