/*
 * Runs the six-text setup shared by the header/footer and margin dialogs. The constructor builds a
 * check-box-and-bit pair and an edit for each item of the caller's table. InitValues loads the
 * texts through the subclass's GetText and shows the flags. OnOK calls Validate, gives the
 * operation the flag CollectFlags makes from its current flag and the boxes, and writes each
 * checked text back through SetText. Item i, edit i and text i share one index throughout.
 */
#include "dialogs/DialogPrintTexts.h"

#include <utility>

namespace {

template <std::size_t... I>
std::array<CCheckedValue, sizeof...(I)> MakeAttributes(const std::array<CDialogPrintTexts::Item, sizeof...(I)>& items,
                                                       std::index_sequence<I...>) {
    // The arrays are built in place by pack expansion, because their elements are made from ids
    // rather than default-constructed.
    return {CCheckedValue(items[I].checkBoxId, items[I].editId, items[I].flagBit)...};
}

template <std::size_t... I>
std::array<CEdit, sizeof...(I)> MakeEdits(const std::array<CDialogPrintTexts::Item, sizeof...(I)>& items,
                                          std::index_sequence<I...>) {
    return {CEdit(items[I].editId)...};
}

}  // namespace

CDialogPrintTexts::CDialogPrintTexts(UINT templateId, CWindow* owner, BatchOperationPrint& operation,
                                     const std::array<Item, kTextCount>& items)
    : CDialog(templateId, owner), operation_(operation),
      attributes_(MakeAttributes(items, std::make_index_sequence<kTextCount>())),
      edits_(MakeEdits(items, std::make_index_sequence<kTextCount>())) {}

INT_PTR CDialogPrintTexts::OnInitDialog(WPARAM, LPARAM) {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        attributes_[i].Attach(*this);
        edits_[i].SetOwner(this);
        RegisterControl(&edits_[i]);
        // What cannot be stored cannot be typed either.
        edits_[i].SendMessageW(EM_LIMITTEXT, kTextCapacity - 1);
    }
    return 1;
}

INT_PTR CDialogPrintTexts::InitValues(WPARAM wParam, LPARAM lParam) {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        edits_[i].SetWindowTextW(GetText(i));
        attributes_[i].Show(operation_.GetOperationFlag());
    }
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogPrintTexts::OnCommand(WPARAM wParam, LPARAM) {
    for (CCheckedValue& attribute : attributes_)
        if (attribute.OnCommand(LOWORD(wParam))) return 1;
    return RouteOkCancel(wParam);
}

bool CDialogPrintTexts::Validate() { return true; }

int CDialogPrintTexts::OnOK() {
    if (!Validate()) return 0;
    operation_.SetOperationFlag(CCheckedValue::CollectFlags(operation_.GetOperationFlag(), attributes_));
    for (std::size_t i = 0; i < kTextCount; ++i)
        if (attributes_[i].IsChecked()) SetText(i, edits_[i].GetWindowTextW().substr(0, kTextCapacity - 1));
    return EndModal(1);
}

int CDialogPrintTexts::OnCancel() { return EndModal(0); }
