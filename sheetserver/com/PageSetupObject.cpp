/*
 * Exposes a worksheet's page setup to automation clients as properties, each read or written
 * through the sheet handle on every call. A static member table binds each property name to a
 * getter and a setter that take no positional arguments. The put handlers read
 * Invocation::NewValue, check it and throw CallFailure before touching the model, so a rejected
 * value leaves the setup as it was. Header, footer and margin properties share templated handlers,
 * chosen by header part or by a pointer to the PageSetup field.
 */
#include "PageSetupObject.h"

#include "DispatchError.h"
#include "Invocation.h"
#include "MemberTable.h"

namespace sheetserver {

namespace {

using sheet::HeaderPart;
using sheet::PageSetup;

// The zoom bounds are inclusive: 10 and 400 are accepted, while 9 and 401 are refused.
constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 400;
// The largest margin the application accepts, in points (about 49 cm).
constexpr double kMaxMargin = 1400;

// A put accepts only the paper codes listed here; any other number fails.
bool IsKnownPaper(int32_t code) {
    switch (code) {
    case sheet::Paper::kLetter: case sheet::Paper::kLegal: case sheet::Paper::kA3: case sheet::Paper::kA4:
    case sheet::Paper::kA4Small: case sheet::Paper::kA5: case sheet::Paper::kB4: case sheet::Paper::kB5:
        return true;
    default:
        return false;
    }
}

// FitToPages* take a page count, or a boolean: True is one page, False no limit.
int32_t PageCountOf(const Argument& value) {
    // The type is tested on the raw variant because converting True to a Long yields -1, which the
    // range check would refuse; here True becomes 1 and False becomes 0.
    if (value.Raw().vt == VT_BOOL) return value.Bool() ? 1 : 0;
    const int32_t count = value.Long();
    // A string such as "3" still passes through the Long conversion, while 32768 or -1 fail.
    if (count < 0 || count > 32767) throw CallFailure(L"A page count must be between 0 and 32767.");
    return count;
}

}  // namespace

const MemberTable& PageSetupObject::Members() const {
    // Built once on first use and shared by every PageSetup object. No entry has a fixed id, so
    // the eighteen properties get DISPIDs 1 to 18 in the order listed.
    static const MemberTable table{
        Member(L"PaperSize").Get<&PageSetupObject::GetPaperSize>().Put<&PageSetupObject::PutPaperSize>(),
        Member(L"Orientation").Get<&PageSetupObject::GetOrientation>().Put<&PageSetupObject::PutOrientation>(),
        Member(L"Zoom").Get<&PageSetupObject::GetZoom>().Put<&PageSetupObject::PutZoom>(),
        Member(L"FitToPagesWide")
            .Get<&PageSetupObject::GetFitToPagesWide>()
            .Put<&PageSetupObject::PutFitToPagesWide>(),
        Member(L"FitToPagesTall")
            .Get<&PageSetupObject::GetFitToPagesTall>()
            .Put<&PageSetupObject::PutFitToPagesTall>(),
        Member(L"PrintGridlines")
            .Get<&PageSetupObject::GetPrintGridlines>()
            .Put<&PageSetupObject::PutPrintGridlines>(),
        Member(L"LeftHeader")
            .Get<&PageSetupObject::GetText<HeaderPart::LeftHeader>>()
            .Put<&PageSetupObject::PutText<HeaderPart::LeftHeader>>(),
        Member(L"CenterHeader")
            .Get<&PageSetupObject::GetText<HeaderPart::CenterHeader>>()
            .Put<&PageSetupObject::PutText<HeaderPart::CenterHeader>>(),
        Member(L"RightHeader")
            .Get<&PageSetupObject::GetText<HeaderPart::RightHeader>>()
            .Put<&PageSetupObject::PutText<HeaderPart::RightHeader>>(),
        Member(L"LeftFooter")
            .Get<&PageSetupObject::GetText<HeaderPart::LeftFooter>>()
            .Put<&PageSetupObject::PutText<HeaderPart::LeftFooter>>(),
        Member(L"CenterFooter")
            .Get<&PageSetupObject::GetText<HeaderPart::CenterFooter>>()
            .Put<&PageSetupObject::PutText<HeaderPart::CenterFooter>>(),
        Member(L"RightFooter")
            .Get<&PageSetupObject::GetText<HeaderPart::RightFooter>>()
            .Put<&PageSetupObject::PutText<HeaderPart::RightFooter>>(),
        Member(L"LeftMargin")
            .Get<&PageSetupObject::GetMargin<&PageSetup::leftMargin>>()
            .Put<&PageSetupObject::PutMargin<&PageSetup::leftMargin>>(),
        Member(L"RightMargin")
            .Get<&PageSetupObject::GetMargin<&PageSetup::rightMargin>>()
            .Put<&PageSetupObject::PutMargin<&PageSetup::rightMargin>>(),
        Member(L"TopMargin")
            .Get<&PageSetupObject::GetMargin<&PageSetup::topMargin>>()
            .Put<&PageSetupObject::PutMargin<&PageSetup::topMargin>>(),
        Member(L"BottomMargin")
            .Get<&PageSetupObject::GetMargin<&PageSetup::bottomMargin>>()
            .Put<&PageSetupObject::PutMargin<&PageSetup::bottomMargin>>(),
        Member(L"HeaderMargin")
            .Get<&PageSetupObject::GetMargin<&PageSetup::headerMargin>>()
            .Put<&PageSetupObject::PutMargin<&PageSetup::headerMargin>>(),
        Member(L"FooterMargin")
            .Get<&PageSetupObject::GetMargin<&PageSetup::footerMargin>>()
            .Put<&PageSetupObject::PutMargin<&PageSetup::footerMargin>>(),
    };
    return table;
}

void PageSetupObject::GetPaperSize(Invocation& call) { call.ReturnLong(Setup().paperSize); }

void PageSetupObject::PutPaperSize(Invocation& call) {
    // Long() throws for a value it cannot convert, so in that case nothing is stored either.
    const int32_t code = call.NewValue().Long();
    if (!IsKnownPaper(code)) throw CallFailure(L"Paper size " + std::to_wstring(code) + L" is not available.");
    Setup().paperSize = code;
}

void PageSetupObject::GetOrientation(Invocation& call) { call.ReturnLong(Setup().orientation); }

void PageSetupObject::PutOrientation(Invocation& call) {
    const int32_t orientation = call.NewValue().Long();
    // Only the two orientation constants pass; the error text gives their values as 1 and 2.
    if (orientation != sheet::kPortrait && orientation != sheet::kLandscape)
        throw CallFailure(L"Orientation must be 1 (portrait) or 2 (landscape).");
    Setup().orientation = orientation;
}

// The percentage, or False while the sheet is fitted to pages.
void PageSetupObject::GetZoom(Invocation& call) {
    // zoomEnabled is false while the sheet is fitted to pages. The stored zoom is kept meanwhile
    // and is reported again once a percentage is put.
    if (Setup().zoomEnabled) call.ReturnLong(Setup().zoom);
    else call.ReturnBool(false);
}

void PageSetupObject::PutZoom(Invocation& call) {
    const Argument value = call.NewValue();
    // False turns zoom off without changing the stored percentage. True has no percentage to stand
    // for, so it is refused.
    if (value.Raw().vt == VT_BOOL) {
        if (value.Bool()) throw CallFailure(L"Zoom takes a percentage or False.");
        Setup().zoomEnabled = false;
        return;
    }
    const int32_t zoom = value.Long();
    if (zoom < kMinZoom || zoom > kMaxZoom) throw CallFailure(L"Zoom must be between 10 and 400 percent.");
    Setup().zoom = zoom;
    // Putting a percentage turns zoom back on: putting 75 stores 75, and GetZoom then returns 75
    // instead of False.
    Setup().zoomEnabled = true;
}

void PageSetupObject::GetFitToPagesWide(Invocation& call) { call.ReturnLong(Setup().fitToPagesWide); }
// Both fit properties go through PageCountOf, so True stores 1 and False stores 0.
void PageSetupObject::PutFitToPagesWide(Invocation& call) { Setup().fitToPagesWide = PageCountOf(call.NewValue()); }
void PageSetupObject::GetFitToPagesTall(Invocation& call) { call.ReturnLong(Setup().fitToPagesTall); }
void PageSetupObject::PutFitToPagesTall(Invocation& call) { Setup().fitToPagesTall = PageCountOf(call.NewValue()); }

void PageSetupObject::GetPrintGridlines(Invocation& call) { call.ReturnBool(Setup().printGridlines); }
void PageSetupObject::PutPrintGridlines(Invocation& call) { Setup().printGridlines = call.NewValue().Bool(); }

template <HeaderPart Part>
void PageSetupObject::GetText(Invocation& call) {
    // Text(Part) gives the stored string for that part, and PutText assigns through the same
    // accessor.
    call.ReturnText(Setup().Text(Part));
}

template <HeaderPart Part>
void PageSetupObject::PutText(Invocation& call) {
    std::wstring text = call.NewValue().String();
    // The limit counts UTF-16 code units of the converted string, so 255 is accepted and 256 is
    // refused.
    if (text.size() > 255) throw CallFailure(L"A header or footer text can hold at most 255 characters.");
    Setup().Text(Part) = std::move(text);
}

template <double PageSetup::*Margin>
void PageSetupObject::GetMargin(Invocation& call) {
    call.ReturnDouble(Setup().*Margin);
}

template <double PageSetup::*Margin>
void PageSetupObject::PutMargin(Invocation& call) {
    const double points = call.NewValue().Double();
    // The range test is negated so that NaN, for which both comparisons are false, is refused as
    // well; 0 and 1400 are accepted.
    if (!(points >= 0 && points <= kMaxMargin)) throw CallFailure(L"A margin must be between 0 and 1400 points.");
    Setup().*Margin = points;
}

}  // namespace sheetserver
