/*
 * Lists the interface languages in an order that matches UiLanguage's values. OK, or a double
 * click, switches the process-wide resource module and ends the dialog with 1. Cancel ends with 0
 * and changes nothing.
 */
#include "ui/options/DialogLanguage.h"

#include "resources/resource.h"
#include "ui/options/LanguageLibrary.h"

#include <iterator>

namespace {

// Each language under its own name, in UiLanguage order.
constexpr const wchar_t* kLanguageNames[] = {
    L"English(United States)",
    L"Chinese(Simplified) 简体中文",
    L"Français(Canada)",
};

}  // namespace

CDialogLanguage::CDialogLanguage(CWindow* owner) : CDialog(IDD_LANGUAGE, owner) {}

INT_PTR CDialogLanguage::OnInitDialog(WPARAM, LPARAM) {
    languages_.SetOwner(this);
    languages_.SetId(IDC_LANGUAGE_LIST);
    RegisterControl(&languages_);
    return 1;
}

INT_PTR CDialogLanguage::InitValues(WPARAM wParam, LPARAM lParam) {
    for (const wchar_t* name : kLanguageNames) languages_.AddString(name);
    // The first entry is preselected, so OK without a click chooses it.
    languages_.SetCurSel(0);
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogLanguage::OnCommand(WPARAM wParam, LPARAM) {
    // A double click on a language chooses it, as OK would.
    if (LOWORD(wParam) == IDC_LANGUAGE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return 1;
    }
    return RouteOkCancel(wParam);
}

int CDialogLanguage::OnOK() {
    const int index = languages_.GetCurSel();
    // GetCurSel gives a negative value when nothing is selected. That, or any index past the list,
    // falls back to English.
    const bool listed = index >= 0 && index < static_cast<int>(std::size(kLanguageNames));
    // The cast relies on kLanguageNames being in the same order as UiLanguage.
    SwitchLanguage(listed ? static_cast<UiLanguage>(index) : UiLanguage::English);
    return EndModal(1);
}

int CDialogLanguage::OnCancel() { return EndModal(0); }
