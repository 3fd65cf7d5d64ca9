/*
 * Ties the shared six-text setup dialog to a Print operation's header and footer texts. The table
 * below gives each text's check box, edit and flag bit. The two overrides pass the base class's
 * index straight to the operation as a PrintText, so the table's order must follow PrintText.
 */
#include "dialogs/DialogOperationPrintHeadFoot.h"

#include "resources/resource.h"

namespace {

// In the order of PrintText.
constexpr std::array<CDialogPrintTexts::Item, CDialogPrintTexts::kTextCount> kItems{{
    {IDC_LEFT_HEADER_CHECK, IDC_LEFT_HEADER, PrintFlag::kLeftHeader},
    {IDC_RIGHT_HEADER_CHECK, IDC_RIGHT_HEADER, PrintFlag::kRightHeader},
    {IDC_CENTER_HEADER_CHECK, IDC_CENTER_HEADER, PrintFlag::kCenterHeader},
    {IDC_LEFT_FOOTER_CHECK, IDC_LEFT_FOOTER, PrintFlag::kLeftFooter},
    {IDC_RIGHT_FOOTER_CHECK, IDC_RIGHT_FOOTER, PrintFlag::kRightFooter},
    {IDC_CENTER_FOOTER_CHECK, IDC_CENTER_FOOTER, PrintFlag::kCenterFooter},
}};
// The build fails if PrintText gains or loses an entry and the table is not changed to match,
// because index i is cast to PrintText.
static_assert(kItems.size() == static_cast<std::size_t>(PrintText::Count));

}  // namespace

CDialogOperationPrintHeadFoot::CDialogOperationPrintHeadFoot(CWindow* owner, BatchOperationPrint& operation)
    : CDialogPrintTexts(IDD_PRINT_HEADER_FOOTER, owner, operation, kItems) {}

const std::wstring& CDialogOperationPrintHeadFoot::GetText(std::size_t i) const {
    return operation_.GetText(static_cast<PrintText>(i));
}

void CDialogOperationPrintHeadFoot::SetText(std::size_t i, std::wstring text) {
    operation_.SetText(static_cast<PrintText>(i), std::move(text));
}
