// The shared body of the Print dialog's two setup dialogs: six texts of a
// Print operation, each with a check box that owns one bit of its
// OperationFlag and an edit enabled only while the box is checked. They edit
// the Print dialog's operation and write it on their own OK.
#pragma once
#include "dialogs/CheckedValue.h"
#include "operations/BatchOperationPrint.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"

#include <array>
#include <cstdint>
#include <string>

class CDialogPrintTexts : public CDialog {
public:
    static constexpr std::size_t kTextCount = 6;
    // A text is read up to this many characters, terminating zero included.
    static constexpr int kTextCapacity = 256;

    struct Item {
        UINT checkBoxId;
        UINT editId;
        std::uint32_t flagBit;
    };

protected:
    CDialogPrintTexts(UINT templateId, CWindow* owner, BatchOperationPrint& operation,
                      const std::array<Item, kTextCount>& items);

    // The operation's text of item i, and its replacement.
    virtual const std::wstring& GetText(std::size_t i) const = 0;
    virtual void SetText(std::size_t i, std::wstring text) = 0;
    // OK's check of the checked texts; false keeps the dialog open.
    virtual bool Validate();

    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnOK() override;
    int OnCancel() override;

    BatchOperationPrint& operation_;
    std::array<CCheckedValue, kTextCount> attributes_;
    std::array<CEdit, kTextCount> edits_;
};
