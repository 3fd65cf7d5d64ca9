// The operation chooser and the Replace dialog on real windows: what they
// show, their OK checks, and pairs loaded from text files and workbooks.
#include "automation/SaveTarget.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "dialogs/OperationDialogs.h"
#include "operations/BatchOperationReplace.h"
#include "operations/OperationFactory.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/UiDriver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using uitest::Click;
using uitest::IsChecked;
using uitest::SetText;

// The exact captions the driver waits for; if a caption changes, the driver finds no window and
// does nothing.
constexpr wchar_t kChooserTitle[] = L"Define Operation";
constexpr wchar_t kReplaceTitle[] = L"Quorvel - Replace Operation";

// The pair list's rows as "value=>replacement".
std::vector<std::wstring> Rows(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_REPLACE_PAIRS);
    std::vector<std::wstring> rows;
    // The list-view's own count of rows; an empty list gives no rows.
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::wstring cells;
        for (int column : {0, 1}) {
            // Each cell gets a fresh 512-character buffer; LVM_GETITEMTEXTW copies at most
            // cchTextMax characters including the terminator, so longer cells come back cut short.
            wchar_t text[512] = L"";
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 512;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            // The separator follows column 0, so a row of "a" and "b" reads "a=>b", the same form
            // Pairs builds.
            cells += column == 0 ? std::wstring(text) + L"=>" : std::wstring(text);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Builds the stored pairs in the form Rows gives, so what OK stored compares directly with what
// the list showed.
std::vector<std::wstring> Pairs(const BatchOperationReplace& operation) {
    std::vector<std::wstring> pairs;
    for (const ReplacementPair& pair : operation.GetPairs()) pairs.push_back(pair.Value + L"=>" + pair.Replacement);
    return pairs;
}

// The rows once there are `count` of them (the dialog fills the list after
// the open-file dialog has gone); what there is after the time-out.
std::vector<std::wstring> RowsOnceThere(HWND dialog, std::size_t count) {
    // WaitForWindow polls until the lambda returns a window; the dialog is returned only as a
    // marker that the count was reached.
    uitest::WaitForWindow([&]() -> HWND { return Rows(dialog).size() == count ? dialog : nullptr; });
    return Rows(dialog);
}

// A visible window of the thread other than `dialog`: a box or a dialog it
// opened.
HWND WaitForWindowOver(DWORD uiThread, HWND dialog) {
    return uitest::WaitForWindow([&]() -> HWND {
        HWND found = nullptr;
        // The window to pass over and the slot for the result travel through LPARAM, because the
        // callback cannot capture.
        std::pair<HWND, HWND*> search{dialog, &found};
        EnumThreadWindows(
            uiThread,
            [](HWND window, LPARAM param) -> BOOL {
                auto* search = reinterpret_cast<std::pair<HWND, HWND*>*>(param);
                // TRUE keeps enumerating: the dialog itself and hidden windows are passed over.
                if (window == search->first || !IsWindowVisible(window)) return TRUE;
                *search->second = window;
                // FALSE stops at the first other visible window; which one comes first follows the
                // enumeration order.
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return found;
    });
}

using Box = uitest::AnsweredBox;
using uitest::AnswerBox;

// Opens a file through the dialog's own open-file dialog, as a person types
// the path into it.
void LoadThroughOpenDialog(DWORD uiThread, HWND dialog, const std::wstring& path) {
    uitest::PressButton(dialog, IDC_REPLACE_LOAD);
    HWND open = WaitForWindowOver(uiThread, dialog);
    // If nothing opened, nothing is typed; the row checks in the test then show the failure.
    if (!open) return;
    constexpr int kFileNameBox = 0x47C;  // the explorer dialog's file name combo box
    // A full path typed into the file name box opens the file directly when OK is pressed.
    SetText(open, kFileNameBox, path);
    uitest::PressButton(open, IDOK);
    // Waiting here keeps the next step from reading the rows before the open-file dialog is gone.
    uitest::WaitForWindowGone(open);
}

// Two columns on the first worksheet, written through the spreadsheet
// application.
void WriteTwoColumnWorkbook(const std::wstring& path) {
    CVexApplication application;
    // ASSERT in a void helper returns from this helper only; the test goes on and its later checks
    // fail.
    ASSERT_TRUE(application.IsValid());
    {
        // The inner block ends the book before Quit, so it is released while the application still
        // runs.
        std::unique_ptr<CVexBook> book(application.Add());
        ASSERT_NE(book, nullptr);
        // Worksheets are counted from 1, so this is the first one.
        CVexSheet* sheet = book->GetWorksheet(1L);
        ASSERT_NE(sheet, nullptr);
        const std::pair<const wchar_t*, const wchar_t*> cells[] = {
            {L"A1", L"red"}, {L"B1", L"rouge"}, {L"A2", L"green"}, {L"B2", L"vert"}};
        // Plain text set as the formula is stored as a constant, giving "red" and "green" in
        // column A and their replacements in column B.
        for (auto [address, value] : cells) ASSERT_TRUE(sheet->Range(address)->SetFormulaR1C1(value));
        ASSERT_TRUE(book->SaveAs(path, 51, kSaveReplacingExisting));
    }
    application.Quit();
}

}  // namespace

TEST(OperationChooser, CreatesTheCheckedKindOrSaysThatItIsNotAvailable) {
    const DWORD uiThread = GetCurrentThreadId();
    // Stays false if the chooser is never found, so that case fails the check below.
    bool replaceCheckedFirst = false;
    {
        uitest::CDriverThread driver([&] {
            HWND chooser = uitest::WaitForThreadWindow(uiThread, kChooserTitle);
            if (!chooser) return;
            replaceCheckedFirst = IsChecked(chooser, IDC_ADD_REPLACE);
            uitest::PressButton(chooser, IDOK);
        });
        // Runs the chooser's modal loop on this thread while the driver presses OK.
        auto operation = ChooseNewOperation(nullptr);
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->GetTypeCode(), OperationType::kReplace);
    }
    EXPECT_TRUE(replaceCheckedFirst);

    // A kind this build cannot make yet says so and keeps the chooser open;
    // one it can make is created.
    const bool chartAvailable = CreateOperation(OperationType::kChart) != nullptr;
    Box unavailable;
    bool openAfterBox = false;
    {
        uitest::CDriverThread driver([&] {
            HWND chooser = uitest::WaitForThreadWindow(uiThread, kChooserTitle);
            if (!chooser) return;
            Click(chooser, IDC_ADD_CHART);
            uitest::PressButton(chooser, IDOK);
            // When charts are available, OK closes the chooser and no box appears.
            if (chartAvailable) return;
            unavailable = AnswerBox(uiThread, L"Quorvel");
            // Checked after the box is answered: the chooser is still open.
            openAfterBox = IsWindow(chooser);
            // Cancel lets ChooseNewOperation return, and it returns no operation.
            uitest::PressButton(chooser, IDCANCEL);
        });
        auto operation = ChooseNewOperation(nullptr);
        if (chartAvailable) {
            ASSERT_NE(operation, nullptr);
            EXPECT_EQ(operation->GetTypeCode(), OperationType::kChart);
        } else {
            EXPECT_EQ(operation, nullptr);
        }
    }
    if (!chartAvailable) {
        EXPECT_EQ(unavailable.text, L"The \"Chart\" operation is not available in this version of Quorvel.");
        EXPECT_TRUE(openAfterBox);
    }
}

TEST(ReplaceDialog, ShowsTheOperationAndRefusesAnEmptySheetNameAndAPairItCannotStore) {
    BatchOperationReplace operation;
    operation.AddPair(L"a", L"b");
    operation.AddPair(L"c", L"d");
    operation.SetLookAt(BatchOperationReplace::kLookAtPart);
    operation.SetMatchCase(false);
    operation.SetSheetName(L"Old");
    const DWORD uiThread = GetCurrentThreadId();
    // Defaults are the opposite of the expected values, so fields never read fail their checks.
    struct Seen {
        std::vector<std::wstring> rows;
        bool part = false, matchCase = true, workbooks = false, sheetEnabled = true;
        // "?" keeps an unread sheet name from matching the expected empty text.
        std::wstring sheetAfterToggle = L"?";
        Box emptySheet, notStorable;
        bool openAfterRefusals = false;
        int pairsBeforeOk = 0;
    } seen;

    uitest::CDriverThread driver([&] {
        HWND dialog = uitest::WaitForThreadWindow(uiThread, kReplaceTitle);
        if (!dialog) return;
        seen.rows = Rows(dialog);
        seen.part = IsChecked(dialog, IDC_REPLACE_PART);
        seen.matchCase = IsChecked(dialog, IDC_REPLACE_MATCH_CASE);
        seen.workbooks = IsChecked(dialog, IDC_REPLACE_WORKBOOKS);
        // The sheet name edit is disabled while the workbooks scope is checked.
        seen.sheetEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_REPLACE_SHEET_NAME));

        // Worksheet, workbook and back: the sheet name is gone.
        Click(dialog, IDC_REPLACE_WORKSHEET);
        Click(dialog, IDC_REPLACE_WORKBOOKS);
        Click(dialog, IDC_REPLACE_WORKSHEET);
        seen.sheetAfterToggle = uitest::WindowText(GetDlgItem(dialog, IDC_REPLACE_SHEET_NAME));
        // OK with the worksheet scope and the empty name is refused with the box answered below.
        uitest::PressButton(dialog, IDOK);
        seen.emptySheet = AnswerBox(uiThread, L"Error input");

        SetText(dialog, IDC_REPLACE_SHEET_NAME, L"Data");
        SetText(dialog, IDC_REPLACE_RANGE, L"B2:C9");
        uitest::PressButton(dialog, IDC_REPLACE_ADD);
        // Add opens a small dialog for one pair; if it never appears, the pair list keeps its two
        // rows.
        if (HWND item = uitest::WaitForThreadWindow(uiThread, L"Add Replace item")) {
            // The value holds the text a project file cannot store, so OK is refused a second
            // time.
            SetText(item, IDC_PAIR_VALUE, L"x|replacement:y");
            SetText(item, IDC_PAIR_REPLACEMENT, L"z");
            uitest::PressButton(item, IDOK);
            uitest::WaitForWindowGone(item);
        }
        // Match case is switched on here to show that OK later stores it despite the refusals.
        Click(dialog, IDC_REPLACE_MATCH_CASE);
        uitest::PressButton(dialog, IDOK);
        seen.notStorable = AnswerBox(uiThread, L"Error input");
        seen.openAfterRefusals = IsWindow(dialog) != FALSE;

        // The refused row is the selected one: Delete takes it away.
        HWND list = GetDlgItem(dialog, IDC_REPLACE_PAIRS);
        // WM_KEYDOWN with VK_DELETE goes straight to the list, which removes the selected row and
        // brings the count back to 2.
        SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
        seen.pairsBeforeOk = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        uitest::PressButton(dialog, IDOK);
        // Cancel only if OK did not close the dialog, so EditOperation can return.
        if (!uitest::WaitForWindowGone(dialog)) uitest::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(EditOperation(operation, nullptr), 1);

    EXPECT_EQ(seen.rows, (std::vector<std::wstring>{L"a=>b", L"c=>d"}));
    EXPECT_TRUE(seen.part);
    EXPECT_FALSE(seen.matchCase);
    EXPECT_TRUE(seen.workbooks);
    EXPECT_FALSE(seen.sheetEnabled);
    EXPECT_EQ(seen.sheetAfterToggle, L"");
    EXPECT_EQ(seen.emptySheet.text, L"Sheet name can not be empty!");
    EXPECT_EQ(seen.notStorable.text,
              L"The value \"x|replacement:y\" holds a line break or the text \"|replacement:\", which a project "
              L"file cannot store.");
    EXPECT_TRUE(seen.openAfterRefusals);
    EXPECT_EQ(seen.pairsBeforeOk, 2);

    EXPECT_EQ(Pairs(operation), (std::vector<std::wstring>{L"a=>b", L"c=>d"}));
    // The worksheet scope, sheet name and range come from the second OK; the refused pair is not
    // stored.
    EXPECT_EQ(operation.GetApplyToObject(), BatchOperation::kApplyToWorksheet);
    EXPECT_EQ(operation.GetSheetName(), L"Data");
    EXPECT_EQ(operation.GetRange(), L"B2:C9");
    EXPECT_EQ(operation.GetLookAt(), BatchOperationReplace::kLookAtPart);
    EXPECT_TRUE(operation.GetMatchCase());
}

TEST(ReplaceDialog, LoadsPairsFromTextAndTwoColumnWorkbooksAndRefusesOtherWorkbooks) {
    const std::wstring folder = testsupport::ScratchDir(L"replace-pairs-files");
    const std::wstring text = folder + L"\\pairs.txt";
    // Binary mode keeps the CRLF line ends as written. The four lines give a plain pair, a line
    // with no comma, a line split only at its first comma ("three" and "a,b"), and an empty value.
    std::ofstream(std::filesystem::path(text), std::ios::binary)
        << "one,1\r\nno comma here\r\nthree,a,b\r\n,empty value\r\n";
    const std::wstring twoColumns = folder + L"\\colours.xlsx";
    WriteTwoColumnWorkbook(twoColumns);
    // A workbook that is not two columns wide, expected to be refused.
    const std::wstring fourColumns = testsupport::CopyFixture(L"openpyxl_replace.xlsx", folder);

    BatchOperationReplace operation;
    // The stored pair stays first; loaded pairs are appended after it.
    operation.AddPair(L"kept", L"first");
    const DWORD uiThread = GetCurrentThreadId();
    std::vector<std::wstring> afterText, afterRefusal, afterWorkbook;
    Box formatError;

    uitest::CDriverThread driver([&] {
        HWND dialog = uitest::WaitForThreadWindow(uiThread, kReplaceTitle);
        if (!dialog) return;
        LoadThroughOpenDialog(uiThread, dialog, text);
        // 4 rows: the stored pair and three from the text file, the line with no comma being
        // skipped.
        afterText = RowsOnceThere(dialog, 4);
        LoadThroughOpenDialog(uiThread, dialog, fourColumns);
        // The error box is found as any visible window over the dialog rather than by its title.
        formatError = AnswerBox(WaitForWindowOver(uiThread, dialog));
        // The refused workbook leaves the rows as they were.
        afterRefusal = Rows(dialog);
        LoadThroughOpenDialog(uiThread, dialog, twoColumns);
        // 6 rows: the four above plus the two workbook rows.
        afterWorkbook = RowsOnceThere(dialog, 6);
        uitest::PressButton(dialog, IDOK);
        if (!uitest::WaitForWindowGone(dialog)) uitest::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(EditOperation(operation, nullptr), 1);

    const std::vector<std::wstring> fromText{L"kept=>first", L"one=>1", L"three=>a,b", L"=>empty value"};
    EXPECT_EQ(afterText, fromText);
    EXPECT_EQ(formatError.text, L"File Format Error, be sure the loaded file has only 2 columns");
    EXPECT_EQ(afterRefusal, fromText);
    std::vector<std::wstring> all = fromText;
    all.insert(all.end(), {L"red=>rouge", L"green=>vert"});
    EXPECT_EQ(afterWorkbook, all);
    // OK stores the rows the list shows, in the same order.
    EXPECT_EQ(Pairs(operation), all);
}
