// The PageSetup object of a worksheet: paper, orientation, scaling,
// gridlines, header and footer texts and margins, as printing and the
// fixed-format export use them.
#pragma once

#include "DispatchObject.h"
#include "SheetHandle.h"

namespace sheetserver {

class PageSetupObject final : public DispatchObject {
public:
    explicit PageSetupObject(SheetHandle sheet) : sheet_(std::move(sheet)) {}

protected:
    const MemberTable& Members() const override;

private:
    sheet::PageSetup& Setup() const { return sheet_.Sheet().pageSetup; }

    void GetPaperSize(Invocation& call);
    void PutPaperSize(Invocation& call);
    void GetOrientation(Invocation& call);
    void PutOrientation(Invocation& call);
    void GetZoom(Invocation& call);
    void PutZoom(Invocation& call);
    void GetFitToPagesWide(Invocation& call);
    void PutFitToPagesWide(Invocation& call);
    void GetFitToPagesTall(Invocation& call);
    void PutFitToPagesTall(Invocation& call);
    void GetPrintGridlines(Invocation& call);
    void PutPrintGridlines(Invocation& call);

    template <sheet::HeaderPart Part>
    void GetText(Invocation& call);
    template <sheet::HeaderPart Part>
    void PutText(Invocation& call);
    template <double sheet::PageSetup::*Margin>
    void GetMargin(Invocation& call);
    template <double sheet::PageSetup::*Margin>
    void PutMargin(Invocation& call);

    SheetHandle sheet_;
};

}  // namespace sheetserver
