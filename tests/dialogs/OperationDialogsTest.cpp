// The Formula, Font and Document properties dialogs on real windows: what they
// show, what their check boxes and lists enable, their OK checks, Load
// Properties from a workbook, and what OK stores.
#include "dialogs/OperationDialogs.h"
#include "operations/BatchOperationFont.h"
#include "operations/BatchOperationFormula.h"
#include "operations/BatchOperationProperties.h"
#include "operations/OperationFactory.h"
#include "resources/resource.h"
#include "support/OperationBlocks.h"
#include "support/TestPaths.h"
#include "ui/support/UiDriver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using testsupport::SavedBlock;
using testsupport::Reloaded;

using uitest::Click;
using uitest::IsChecked;
using uitest::IsEnabled;
using uitest::Text;
using uitest::SetText;

constexpr wchar_t kFormulaTitle[] = L"Quorvel - Formula Operation";
// The exact captions the driver waits for.
constexpr wchar_t kPropertiesTitle[] = L"Quorvel - Document Properties";

using Box = uitest::AnsweredBox;
using uitest::AnswerBox;

// Picks a file in the open-file dialog that `button` opens, as a person
// types its path.
void PickFile(DWORD uiThread, HWND dialog, int button, const std::wstring& path) {
    uitest::PressButton(dialog, button);
    HWND open = uitest::WaitForWindow([&]() -> HWND {
        // Found by the Open caption but never the dialog itself, which is still open behind it.
        HWND found = uitest::FindThreadWindow(uiThread, L"Open");
        return found && found != dialog ? found : nullptr;
    });
    // If the open-file dialog never appears, nothing is typed, and the later checks fail.
    if (!open) return;
    constexpr int kFileNameBox = 0x47C;  // the explorer dialog's file name combo box
    SetText(open, kFileNameBox, path);
    uitest::PressButton(open, IDOK);
    uitest::WaitForWindowGone(open);
}

}  // namespace

TEST(FormulaDialog, ShowsTheOperationFollowsThePositionTypeAndStoresWhatOkReads) {
    BatchOperationFormula operation;
    operation.SetAddFormulaType(BatchOperationFormula::kInsertAfter);
    operation.SetPosition(5);
    // Stored with a trailing comma, which the dialog does not show.
    operation.SetColRow(L"A,B,F,");
    operation.SetFormula(L"=1");
    // Scope 1 opens with the worksheet choice checked, as seen.worksheet confirms below.
    operation.SetApplyToObject(1);
    operation.SetSheetName(L"Data");
    const DWORD uiThread = GetCurrentThreadId();
    struct Seen {
        std::wstring position, list, type, hint, sheet, hintAfter, positionAfter;
        bool after = false, worksheet = false, positionEnabledAfter = true;
        Box emptySheet;
    } seen;
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, kFormulaTitle);
            if (!dialog) return;
            seen.position = Text(dialog, IDC_FORMULA_POSITION);
            seen.list = Text(dialog, IDC_FORMULA_LIST);
            seen.type = Text(dialog, IDC_FORMULA_POSITION_TYPE);
            seen.hint = Text(dialog, IDC_FORMULA_LIST_HINT);
            seen.after = IsChecked(dialog, IDC_FORMULA_INSERT_AFTER);
            seen.worksheet = IsChecked(dialog, IDC_FORMULA_WORKSHEET);
            seen.sheet = Text(dialog, IDC_FORMULA_SHEET_NAME);

            // Choosing the last column empties and disables the position edit and switches the
            // hint from columns to rows.
            uitest::ChooseItem(dialog, IDC_FORMULA_POSITION_TYPE, BatchOperationFormula::kLastColumn);
            seen.positionAfter = Text(dialog, IDC_FORMULA_POSITION);
            seen.positionEnabledAfter = IsEnabled(dialog, IDC_FORMULA_POSITION);
            seen.hintAfter = Text(dialog, IDC_FORMULA_LIST_HINT);

            // Empty sheet name: OK is refused and the dialog stays open for the edits below.
            SetText(dialog, IDC_FORMULA_SHEET_NAME, L"");
            uitest::PressButton(dialog, IDOK);
            seen.emptySheet = AnswerBox(uiThread, L"Error input");
            SetText(dialog, IDC_FORMULA_SHEET_NAME, L"Totals");
            // Spaces around the list and formula show how OK trims them.
            SetText(dialog, IDC_FORMULA_LIST, L" 2-4 ");
            SetText(dialog, IDC_FORMULA_TEXT, L"  SUM(RC[-2]:RC[-1]) ");
            Click(dialog, IDC_FORMULA_OVERWRITE);
            // No wait after this press: the dialog closing is what lets EditOperation return.
            uitest::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(EditOperation(operation, nullptr), 1);
    }
    EXPECT_EQ(seen.position, L"5");
    EXPECT_EQ(seen.list, L"A,B,F");
    EXPECT_EQ(seen.type, L"Row");
    EXPECT_EQ(seen.hint, L"Apply to Columns (such as a,b,f   or b-g)");
    EXPECT_TRUE(seen.after);
    EXPECT_TRUE(seen.worksheet);
    EXPECT_EQ(seen.sheet, L"Data");
    EXPECT_EQ(seen.positionAfter, L"");
    EXPECT_FALSE(seen.positionEnabledAfter);
    EXPECT_EQ(seen.hintAfter, L"Apply to Rows (such as 1,2,5   or 2-6)");
    EXPECT_EQ(seen.emptySheet.text, L"Sheet name can not be empty!");

    EXPECT_EQ(operation.GetPositionType(), BatchOperationFormula::kLastColumn);
    // The position edit was emptied, so 0 is stored.
    EXPECT_EQ(operation.GetPosition(), 0);
    EXPECT_EQ(operation.GetColRow(), L"2-4 ,");  // a comma appended, then the ends trimmed
    // "2-4" expands to every index from 2 to 4 inclusive.
    EXPECT_EQ(operation.GetIndexList(), (std::vector<int>{2, 3, 4}));
    // Trimmed, with the equals sign added in front.
    EXPECT_EQ(operation.GetFormula(), L"=SUM(RC[-2]:RC[-1])");
    EXPECT_EQ(operation.GetAddFormulaType(), BatchOperationFormula::kOverwrite);
    EXPECT_EQ(operation.GetSheetName(), L"Totals");

    const auto reloaded = Reloaded(operation);
    // The reloaded operation saves the same block as the original, so every field OK stored
    // survives a save and load.
    EXPECT_EQ(SavedBlock(*reloaded), SavedBlock(operation));
    EXPECT_EQ(static_cast<BatchOperationFormula&>(*reloaded).GetIndexList(), (std::vector<int>{2, 3, 4}));
}

TEST(FormulaDialog, AnInvalidListIsSaidAndTheDialogClosesKeepingTheStoredText) {
    BatchOperationFormula operation;
    operation.SetColRow(L"A,");
    // An index list is set so that an empty one afterwards shows OK cleared it.
    operation.SetIndexList({1});
    const DWORD uiThread = GetCurrentThreadId();
    Box invalid;
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, kFormulaTitle);
            if (!dialog) return;
            // "abc" is not an accepted entry, so OK warns, yet the dialog still closes.
            SetText(dialog, IDC_FORMULA_LIST, L"a,abc");
            uitest::PressButton(dialog, IDOK);
            invalid = AnswerBox(uiThread, L"Warning!");
        });
        EXPECT_EQ(EditOperation(operation, nullptr), 1);
    }
    EXPECT_EQ(invalid.text, L"Invalid Input");
    // The stored text stays as it was.
    EXPECT_EQ(operation.GetColRow(), L"A,");
    EXPECT_TRUE(operation.GetIndexList().empty());
    // No formula text was set, so OK stores the equals sign alone.
    EXPECT_EQ(operation.GetFormula(), L"=");
}

TEST(PropertiesDialog, ChecksEnableEditsLoadFillsEveryEditAndOkStoresTheCheckedOnes) {
    using P = BatchOperationProperties;
    P operation;
    // Title and Subject are flagged; Company has text but no flag.
    operation.SetOperationFlag(P::BitOf(P::kTitle));
    operation.SetOperationFlag(P::BitOf(P::kSubject));
    operation.SetText(P::kTitle, L"Old title");
    operation.SetText(P::kSubject, L"Kept subject");
    operation.SetText(P::kCompany, L"Old company");
    const std::wstring folder = testsupport::ScratchDir(L"properties-dialog");
    const std::wstring workbook = testsupport::CopyFixture(L"lo_styled.xlsx", folder);
    const std::wstring damaged = folder + L"\\damaged.xlsx";
    // A file with a workbook's name but not its contents, used to make Load fail.
    std::ofstream(std::filesystem::path(damaged), std::ios::binary) << "not a workbook";

    const DWORD uiThread = GetCurrentThreadId();
    struct Seen {
        bool titleChecked = false, titleEnabled = false, companyChecked = true, companyEnabled = true;
        std::wstring company, companyAfterCheck;
        bool managerEnabledAfterCheck = false;
        Box openError;
        std::wstring titleAfterFailure, titleLoaded, companyLoaded, hyperlinkLoaded;
    } seen;
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, kPropertiesTitle);
            if (!dialog) return;
            seen.titleChecked = IsChecked(dialog, IDC_PROPERTY_TITLE_CHECK);
            seen.titleEnabled = IsEnabled(dialog, IDC_PROPERTY_TITLE);
            seen.companyChecked = IsChecked(dialog, IDC_PROPERTY_COMPANY_CHECK);
            seen.companyEnabled = IsEnabled(dialog, IDC_PROPERTY_COMPANY);
            seen.company = Text(dialog, IDC_PROPERTY_COMPANY);

            // The damaged file goes first: the error box appears and the edits keep their texts.
            PickFile(uiThread, dialog, IDC_PROPERTY_LOAD, damaged);
            seen.openError = AnswerBox(uiThread, L"Error");
            seen.titleAfterFailure = Text(dialog, IDC_PROPERTY_TITLE);

            PickFile(uiThread, dialog, IDC_PROPERTY_LOAD, workbook);
            // The edits fill in table order; Hyperlink base comes last.
            uitest::WaitForWindow([&]() -> HWND {
                return Text(dialog, IDC_PROPERTY_HYPERLINK).empty() ? nullptr : dialog;
            });
            seen.titleLoaded = Text(dialog, IDC_PROPERTY_TITLE);
            seen.companyLoaded = Text(dialog, IDC_PROPERTY_COMPANY);
            seen.hyperlinkLoaded = Text(dialog, IDC_PROPERTY_HYPERLINK);

            // Subject was checked, so this click unchecks it; Manager becomes checked.
            Click(dialog, IDC_PROPERTY_SUBJECT_CHECK);
            Click(dialog, IDC_PROPERTY_MANAGER_CHECK);
            seen.managerEnabledAfterCheck = IsEnabled(dialog, IDC_PROPERTY_MANAGER);
            uitest::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(EditOperation(operation, nullptr), 1);
    }
    EXPECT_TRUE(seen.titleChecked);
    EXPECT_TRUE(seen.titleEnabled);
    EXPECT_FALSE(seen.companyChecked);
    EXPECT_FALSE(seen.companyEnabled);
    EXPECT_EQ(seen.company, L"Old company");
    EXPECT_EQ(seen.openError.text, L"File open error");
    EXPECT_EQ(seen.titleAfterFailure, L"Old title");
    EXPECT_EQ(seen.titleLoaded, L"Fixture Quarterly Report");
    EXPECT_EQ(seen.companyLoaded, L"Acme Fixtures Ltd");
    EXPECT_EQ(seen.hyperlinkLoaded, L"https://example.com/public/");
    EXPECT_TRUE(seen.managerEnabledAfterCheck);

    // Title and Manager are stored; Subject, unchecked, keeps its text; the
    // loaded Company text stays out, its box being unchecked.
    EXPECT_EQ(operation.GetOperationFlag(), static_cast<unsigned>(P::BitOf(P::kTitle) | P::BitOf(P::kManager)));
    EXPECT_EQ(operation.GetText(P::kTitle), L"Fixture Quarterly Report");
    // Manager had no stored text; its text comes from the loaded workbook.
    EXPECT_EQ(operation.GetText(P::kManager), L"Mgr Alice Smith");
    EXPECT_EQ(operation.GetText(P::kSubject), L"Kept subject");
    EXPECT_EQ(operation.GetText(P::kCompany), L"Old company");

    // Only the checked texts reach the project file.
    const auto reloaded = Reloaded(operation);
    EXPECT_EQ(SavedBlock(*reloaded), SavedBlock(operation));
    EXPECT_EQ(static_cast<P&>(*reloaded).GetText(P::kManager), L"Mgr Alice Smith");
    // Subject's text is not written because its box is unchecked, so it comes back empty.
    EXPECT_EQ(static_cast<P&>(*reloaded).GetText(P::kSubject), L"");
}

TEST(FontDialog, ChecksEnableTheirValuesAndOkStoresOnlyTheCheckedAttributes) {
    BatchOperationFont operation;
    // A partial name, which the dialog completes for display.
    operation.SetName(L"taho");
    operation.SetRange(L"A1:B2");
    const DWORD uiThread = GetCurrentThreadId();
    struct Seen {
        bool anyChecked = true, anyValueEnabled = true, boldEnabledAfterCheck = false;
        std::wstring name, range, italic;
        int names = 0, lowest = 0, highest = 0;
    } seen;
    // Values and their check boxes are paired by position in the two arrays.
    const int values[] = {IDC_FONT_NAME, IDC_FONT_SIZE, IDC_FONT_COLOR, IDC_FONT_ITALIC, IDC_FONT_BOLD,
                          IDC_FONT_UNDERLINE};
    const int boxes[] = {IDC_FONT_NAME_CHECK, IDC_FONT_SIZE_CHECK, IDC_FONT_COLOR_CHECK, IDC_FONT_ITALIC_CHECK,
                         IDC_FONT_BOLD_CHECK, IDC_FONT_UNDERLINE_CHECK};
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, L"Quorvel - Font Operation");
            if (!dialog) return;
            // At open no box is checked and no value control is enabled.
            seen.anyChecked = std::any_of(std::begin(boxes), std::end(boxes), [&](int id) { return IsChecked(dialog, id); });
            seen.anyValueEnabled =
                std::any_of(std::begin(values), std::end(values), [&](int id) { return IsEnabled(dialog, id); });
            seen.names = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FONT_NAME, CB_GETCOUNT, 0, 0));
            seen.name = Text(dialog, IDC_FONT_NAME);
            seen.range = Text(dialog, IDC_FONT_RANGE);
            seen.italic = Text(dialog, IDC_FONT_ITALIC);
            // The first up-down child found; UDM_GETRANGE32 writes the low and high limits through
            // the two pointers.
            if (HWND arrows = FindWindowExW(dialog, nullptr, UPDOWN_CLASSW, nullptr)) {
                SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&seen.lowest),
                             reinterpret_cast<LPARAM>(&seen.highest));
            }
            Click(dialog, IDC_FONT_BOLD_CHECK);
            seen.boldEnabledAfterCheck = IsEnabled(dialog, IDC_FONT_BOLD);
            // Item 1 of the Bold list stores false, as checked below.
            uitest::ChooseItem(dialog, IDC_FONT_BOLD, 1);
            Click(dialog, IDC_FONT_SIZE_CHECK);
            SetText(dialog, IDC_FONT_SIZE, L"14");
            uitest::ChooseItem(dialog, IDC_FONT_ITALIC, 0);  // its box stays unchecked
            uitest::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(EditOperation(operation, nullptr), 1);
    }
    EXPECT_FALSE(seen.anyChecked);
    EXPECT_FALSE(seen.anyValueEnabled);
    EXPECT_TRUE(seen.boldEnabledAfterCheck);
    EXPECT_GT(seen.names, 0) << "the spreadsheet application's font names";
    EXPECT_EQ(seen.name, L"Tahoma") << "the first name beginning with the stored one";
    EXPECT_EQ(seen.range, L"A1:B2");
    EXPECT_EQ(seen.italic, L"NO");
    EXPECT_EQ(seen.lowest, 5);
    EXPECT_EQ(seen.highest, 100);

    // Only the two checked attributes are flagged.
    EXPECT_EQ(operation.GetOperationFlag(), BatchOperationFont::kBold | BatchOperationFont::kSize);
    EXPECT_FALSE(operation.GetBold());
    EXPECT_EQ(operation.GetSize(), 14);
    EXPECT_FALSE(operation.GetItalic());
    // The name box stayed unchecked, so the stored partial name is kept though the combo showed
    // the full name.
    EXPECT_EQ(operation.GetName(), L"taho");
    EXPECT_EQ(SavedBlock(*Reloaded(operation)), SavedBlock(operation));
}
