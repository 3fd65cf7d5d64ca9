// The Print dialog's margin setup: the six margins, as decimal numbers of
// inches kept as typed.
#pragma once
#include "dialogs/DialogPrintTexts.h"

class CDialogOperationPrintMargin : public CDialogPrintTexts {
public:
    CDialogOperationPrintMargin(CWindow* owner, BatchOperationPrint& operation);

    // A margin the operation can apply: a non-negative decimal number with a
    // point, spaces around it allowed ("0.5", " 1 ", ".25"). Anything else
    // ("0,5", "abc", "") the operation would apply as a margin of 0.
    static bool IsMarginText(const std::wstring& text);

protected:
    const std::wstring& GetText(std::size_t i) const override;
    void SetText(std::size_t i, std::wstring text) override;
    // Refuses a checked margin that is not a number, showing which and
    // selecting it.
    bool Validate() override;
};
