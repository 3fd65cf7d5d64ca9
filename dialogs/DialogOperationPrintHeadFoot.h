// The Print dialog's header and footer setup: the six header and footer
// texts, in the spreadsheet's header codes.
#pragma once
#include "dialogs/DialogPrintTexts.h"

class CDialogOperationPrintHeadFoot : public CDialogPrintTexts {
public:
    CDialogOperationPrintHeadFoot(CWindow* owner, BatchOperationPrint& operation);

protected:
    const std::wstring& GetText(std::size_t i) const override;
    void SetText(std::size_t i, std::wstring text) override;
};
