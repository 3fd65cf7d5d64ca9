// The "Text Parse" page: how text files are split into cells when opened.
#include "ui/options/OptionsPages.h"

#include "engine/QuorvelOptions.h"
#include "resources/resource.h"
#include "ui/options/OptionsPage.h"

#include <commctrl.h>
#include <prsht.h>

#include <cwchar>
#include <cwctype>

using namespace options_page;

namespace {

// The qualifier list, in list order, with the spreadsheet's codes.
struct Qualifier {
    const wchar_t* text;
    int code;
};
constexpr Qualifier kQualifiers[] = {
    {L"\"", CQuorvelOptions::kQualifierDoubleQuote},
    {L"'", CQuorvelOptions::kQualifierSingleQuote},
    {L"{none}", CQuorvelOptions::kQualifierNone},
};

void ShowOptions(HWND page, const CQuorvelOptions& options) {
    int selected = 2;
    for (int i = 0; i < 3; ++i) {
        SendDlgItemMessageW(page, IDC_OPT_QUALIFIER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kQualifiers[i].text));
        if (kQualifiers[i].code == options.GetTextQualifier() && i < 2) selected = i;
    }
    SendDlgItemMessageW(page, IDC_OPT_QUALIFIER, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    Check(page, IDC_OPT_TAB, options.GetTextTab());
    Check(page, IDC_OPT_SEMICOLON, options.GetTextSemicolon());
    Check(page, IDC_OPT_COMMA, options.GetTextComma());
    Check(page, IDC_OPT_SPACE, options.GetTextSpace());
    Check(page, IDC_OPT_CONSECUTIVE, options.GetTextConsecutive());
    SetDlgItemTextW(page, IDC_OPT_START_ROW, std::to_wstring(options.GetTextStartRow()).c_str());
}

// The row as typed: leading digits after optional blanks; anything else,
// a sign included, is no number and gives 0. Too large a number gives the
// largest row the record holds.
std::uint32_t ParseStartRow(const std::wstring& text) {
    const wchar_t* p = text.c_str();
    while (std::iswspace(*p)) ++p;
    if (!std::iswdigit(*p)) return 0;
    const unsigned long long row = std::wcstoull(p, nullptr, 10);
    return row > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(row);
}

bool Apply(HWND page, CQuorvelOptions& options) {
    options.SetTextTab(IsChecked(page, IDC_OPT_TAB));
    options.SetTextSemicolon(IsChecked(page, IDC_OPT_SEMICOLON));
    options.SetTextComma(IsChecked(page, IDC_OPT_COMMA));
    options.SetTextSpace(IsChecked(page, IDC_OPT_SPACE));
    options.SetTextConsecutive(IsChecked(page, IDC_OPT_CONSECUTIVE));
    const std::wstring qualifier = SelectedText(page, IDC_OPT_QUALIFIER);
    int code = CQuorvelOptions::kQualifierNone;
    for (const Qualifier& q : kQualifiers)
        if (qualifier == q.text) code = q.code;
    options.SetTextQualifier(code);
    options.SetTextStartRow(ParseStartRow(ItemText(page, IDC_OPT_START_ROW)));
    return true;
}

}  // namespace

INT_PTR CALLBACK TextParseOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr PageHandlers kHandlers{ShowOptions, Apply, nullptr};
    return HandlePageMessage(kHandlers, page, message, wParam, lParam);
}
