/*
 * Ties the shared six-text setup dialog to a Print operation's six margins, in PrintMargin order,
 * and adds a check on OK. Every checked margin must read as a plain decimal number. Otherwise the
 * dialog stays open with the first bad edit focused and its text selected.
 */
#include "dialogs/DialogOperationPrintMargin.h"

#include "dialogs/WarningBox.h"
#include "resources/resource.h"

namespace {

// In the order of PrintMargin.
constexpr std::array<CDialogPrintTexts::Item, CDialogPrintTexts::kTextCount> kItems{{
    {IDC_LEFT_MARGIN_CHECK, IDC_LEFT_MARGIN, PrintFlag::kLeftMargin},
    {IDC_RIGHT_MARGIN_CHECK, IDC_RIGHT_MARGIN, PrintFlag::kRightMargin},
    {IDC_TOP_MARGIN_CHECK, IDC_TOP_MARGIN, PrintFlag::kTopMargin},
    {IDC_BOTTOM_MARGIN_CHECK, IDC_BOTTOM_MARGIN, PrintFlag::kBottomMargin},
    {IDC_HEADER_MARGIN_CHECK, IDC_HEADER_MARGIN, PrintFlag::kHeaderMargin},
    {IDC_FOOTER_MARGIN_CHECK, IDC_FOOTER_MARGIN, PrintFlag::kFooterMargin},
}};
static_assert(kItems.size() == static_cast<std::size_t>(PrintMargin::Count));

}  // namespace

CDialogOperationPrintMargin::CDialogOperationPrintMargin(CWindow* owner, BatchOperationPrint& operation)
    : CDialogPrintTexts(IDD_PRINT_MARGIN, owner, operation, kItems) {}

const std::wstring& CDialogOperationPrintMargin::GetText(std::size_t i) const {
    return operation_.GetMargin(static_cast<PrintMargin>(i));
}

void CDialogOperationPrintMargin::SetText(std::size_t i, std::wstring text) {
    operation_.SetMargin(static_cast<PrintMargin>(i), std::move(text));
}

bool CDialogOperationPrintMargin::IsMarginText(const std::wstring& text) {
    // Digits with at most one point: what the operation's leading-number
    // reading takes whole.
    std::size_t at = text.find_first_not_of(L' ');
    // For an empty or all-space text, find_last_not_of gives npos and npos + 1 wraps to 0; the
    // npos check below returns before end is used.
    const std::size_t end = text.find_last_not_of(L' ') + 1;
    if (at == std::wstring::npos) return false;
    bool digit = false, point = false;
    // Example: for " .25 ", at starts at 1 and end is 4. The '.' sets point, and '2' and '5' set
    // digit, so the text is taken. "1.2.3" is refused at its second point, and "1 2" at its inner
    // space.
    for (; at < end; ++at) {
        if (text[at] >= L'0' && text[at] <= L'9')
            digit = true;
        else if (text[at] == L'.' && !point)
            point = true;
        else
            return false;
    }
    // A lone point, such as ".", has no digit and is refused.
    return digit;
}

bool CDialogOperationPrintMargin::Validate() {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        if (!attributes_[i].IsChecked()) continue;
        const std::wstring text = edits_[i].GetWindowTextW();
        if (IsMarginText(text)) continue;
        ShowWarning(GetHandle(), warnings::kMarginNotANumber, text);
        edits_[i].SetFocus();
        // Selecting the whole text (0 to -1) lets the user retype the refused margin at once.
        edits_[i].SendMessageW(EM_SETSEL, 0, -1);
        return false;
    }
    return true;
}
