// The Print dialog and its header, footer and margin dialogs on real
// windows: the printer list, what they show and enable, OK's checks, and
// every field through the chooser, the dialogs and a project file and back.
#include "automation/ExcelIdentity.h"
#include "PresentExcel.h"
#include "WindowPicture.h"
#include "dialogs/DialogOperationPrint.h"
#include "dialogs/DialogOperationPrintMargin.h"
#include "dialogs/OperationDialogs.h"
#include "engine/ProjectDocument.h"
#include "engine/ProjectFile.h"
#include "operations/BatchOperationPrint.h"
#include "operations/OperationFactory.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/UiDriver.h"
#include "util/DefaultPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using uitest::Click;
using uitest::IsChecked;
using uitest::IsEnabled;
using uitest::Text;
using uitest::SetText;

// Captions passed to WaitForThreadWindow to find each dialog; when that wait gives no window, the
// driver lambdas return without acting, and the checks then meet their starting values.
constexpr wchar_t kPrintTitle[] = L"Quorvel - Print Operation";
constexpr wchar_t kHeadFootTitle[] = L"Quorvel - Print Header and Footer Setup";
constexpr wchar_t kMarginTitle[] = L"Quorvel - Print Margin Setup";
// Expected among the printer choices, and stored as the operation's printer in the enabling test
// so the shown printer can be compared with it.
constexpr wchar_t kXpsPrinter[] = L"Microsoft XPS Document Writer";

// Reads every entry of a combo box in list order: CB_GETCOUNT gives the count, and each text is
// fetched into a buffer one longer than its reported length to hold the terminator CB_GETLBTEXT
// writes.
std::vector<std::wstring> ComboItems(HWND dialog, int id) {
    HWND combo = GetDlgItem(dialog, id);
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // For an entry "A4" the length is 2, so the buffer holds 3 characters; CB_GETLBTEXT
        // returns 2, and the resize drops the terminator.
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

// The selected item's text; empty when none is selected.
std::wstring Selected(HWND dialog, int id) {
    const int index = static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives CB_ERR, which is negative, when no entry is selected, so indexing is
    // skipped.
    if (index < 0) return {};
    return ComboItems(dialog, id)[static_cast<std::size_t>(index)];
}

// What the Print dialog's value controls show.
struct ShownValues {
    std::wstring printer, paper, orientation, fit, zoom, gridlines, sheet;
};
// Printer, zoom and sheet name are read as control text rather than as a list selection, so a
// typed printer name that is not in the list is still reported.
ShownValues ReadShownValues(HWND dialog) {
    return {Text(dialog, IDC_PRINT_PRINTER),     Selected(dialog, IDC_PRINT_PAPER_SIZE),
            Selected(dialog, IDC_PRINT_ORIENTATION), Selected(dialog, IDC_PRINT_FIT),
            Text(dialog, IDC_PRINT_ZOOM),        Selected(dialog, IDC_PRINT_GRIDLINES),
            Text(dialog, IDC_PRINT_SHEET_NAME)};
}

// When the dialog is still open after the press, for example because OK was refused, Cancel is
// pressed so the dialog closes and the test thread's modal EditOperation call can return.
void PressAndWaitGone(HWND dialog, int id) {
    uitest::PressButton(dialog, id);
    if (!uitest::WaitForWindowGone(dialog)) uitest::PressButton(dialog, IDCANCEL);
}

// The spreadsheet identity the printer list depends on: major version and
// the folder of a program file stub (14.0.6425.1000 or 14.0.6425.999) built
// beside the substitute server.
class PrintDialogTest : public ::testing::Test {
protected:
    // Clears the identity that PresentExcel stored, so a spreadsheet presented in one test does
    // not shape the printer list of the next.
    void TearDown() override { StoreExcelIdentity(0, 0, L""); }

    // Linear search with exact, case-sensitive comparison of whole names.
    static bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(PrintDialogTest, ThePdfExportPrinterIsOfferedOnlyByLateEnoughSpreadsheets) {
    PresentExcel(14, L"14.0.6425.1000");
    // PrinterChoices reads the identity stored by the PresentExcel call just before it, so each
    // later PresentExcel changes what the next call returns.
    std::vector<std::wstring> names = CDialogOperationPrint::PrinterChoices();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), L"**Excel Export PDF");
    // The printers of the test prefix.
    EXPECT_TRUE(Contains(names, kXpsPrinter));
    EXPECT_TRUE(Contains(names, L"Quorvel PostScript"));

    PresentExcel(14, L"14.0.6425.999");
    names = CDialogOperationPrint::PrinterChoices();
    EXPECT_FALSE(Contains(names, L"**Excel Export PDF"));
    EXPECT_TRUE(Contains(names, kXpsPrinter));

    PresentExcel(11, L"14.0.6425.1000");
    EXPECT_FALSE(Contains(CDialogOperationPrint::PrinterChoices(), L"**Excel Export PDF"));
}

// Accepted: surrounding spaces, a leading or trailing point, a plain integer. Refused: empty or
// blank text, a comma as separator, a sign, two points, an exponent and a lone point.
TEST(PrintMarginText, OnlyNumbersWithAPointAreMargins) {
    for (const wchar_t* margin : {L"0.5", L" 1 ", L".25", L"2.", L"0"})
        EXPECT_TRUE(CDialogOperationPrintMargin::IsMarginText(margin)) << margin;
    for (const wchar_t* notMargin : {L"", L"  ", L"0,5", L"abc", L"-1", L"1.2.3", L"1e2", L"."})
        EXPECT_FALSE(CDialogOperationPrintMargin::IsMarginText(notMargin)) << notMargin;
}

TEST_F(PrintDialogTest, ShowsTheOperationFollowsTheEnablingRulesAndARefusedOkWritesNothing) {
    PresentExcel(14, L"14.0.6425.1000");
    BatchOperationPrint operation;
    // Orientation ticked, paper size not: only the orientation list is live.
    operation.SetOperationFlag(PrintFlag::kOrientation | PrintFlag::kLeftHeader);
    // Paper code 9 is expected to show as A4 in the paper list.
    operation.SetPaperSize(9);
    operation.SetOrientation(BatchOperationPrint::kLandscape);
    operation.SetFitMode(FitMode::PagesTall);
    // A zoom of 5 is expected to show as 100, the value the next test also stores for zooms out of
    // range.
    operation.SetZoom(5);
    operation.SetGridlines(true);
    operation.SetPrinter(kXpsPrinter);
    operation.SetSheetName(L"Kept");
    // EditOperation runs the dialog modally on this thread, so the driver thread finds the dialogs
    // and message boxes by this thread's id.
    const DWORD uiThread = GetCurrentThreadId();
    // The driver only records into this struct; the checks run here after EditOperation returns.
    // Every flag starts at the opposite of its expected value, so a step the driver never reached
    // fails its check.
    struct Seen {
        std::vector<std::wstring> printers;
        ShownValues shown;
        std::map<int, bool> enabled, checked;
        bool fitEnabledOnTick = false, zoomEnabledWhenTall = true, zoomEnabledOnZoom = false,
             zoomEnabledUnticked = true, zoomDisabledWide = false, headFootButtonOnTick = false;
        std::wstring refusal;
        bool openAfterRefusal = false;
    } seen;

    // The driver is started before EditOperation because that call does not return until the
    // dialog is closed.
    uitest::CDriverThread driver([&] {
        HWND dialog = uitest::WaitForThreadWindow(uiThread, kPrintTitle);
        if (!dialog) return;
        SavePicture(dialog, L"print-dialog");
        seen.printers = ComboItems(dialog, IDC_PRINT_PRINTER);
        seen.shown = ReadShownValues(dialog);
        // States before any click; only the orientation list is expected live, matching the one
        // ticked page-setup box, and the sheet name is off because the workbook is chosen.
        for (int id : {IDC_PRINT_PAPER_SIZE, IDC_PRINT_ORIENTATION, IDC_PRINT_FIT, IDC_PRINT_ZOOM,
                       IDC_PRINT_GRIDLINES, IDC_PRINT_HEADER_FOOTER_SETUP, IDC_PRINT_MARGIN_SETUP,
                       IDC_PRINT_SHEET_NAME})
            seen.enabled[id] = IsEnabled(dialog, id);
        // IDC_PRINT_WORKBOOK is expected checked because the operation applies to the workbook.
        for (int id : {IDC_PRINT_PAPER_SIZE_CHECK, IDC_PRINT_ORIENTATION_CHECK, IDC_PRINT_FIT_CHECK,
                       IDC_PRINT_GRIDLINES_CHECK, IDC_PRINT_HEADER_FOOTER_CHECK, IDC_PRINT_MARGIN_CHECK,
                       IDC_PRINT_WORKBOOK})
            seen.checked[id] = IsChecked(dialog, id);

        // Ticking Fit enables the fit list, while the zoom box stays off as long as Fit Pages Tall
        // is the chosen mode.
        Click(dialog, IDC_PRINT_FIT_CHECK);
        seen.fitEnabledOnTick = IsEnabled(dialog, IDC_PRINT_FIT);
        seen.zoomEnabledWhenTall = IsEnabled(dialog, IDC_PRINT_ZOOM);
        uitest::ChooseItem(dialog, IDC_PRINT_FIT, L"Zoom");
        seen.zoomEnabledOnZoom = IsEnabled(dialog, IDC_PRINT_ZOOM);
        // Unticking Fit disables the zoom box even though Zoom is the chosen mode.
        Click(dialog, IDC_PRINT_FIT_CHECK);
        seen.zoomEnabledUnticked = IsEnabled(dialog, IDC_PRINT_ZOOM);
        // Ticked again so that Fit Pages Wide is chosen from an enabled list.
        Click(dialog, IDC_PRINT_FIT_CHECK);
        uitest::ChooseItem(dialog, IDC_PRINT_FIT, L"Fit Pages Wide");
        seen.zoomDisabledWide = !IsEnabled(dialog, IDC_PRINT_ZOOM);
        // Ticking header and footer enables its setup button.
        Click(dialog, IDC_PRINT_HEADER_FOOTER_CHECK);
        seen.headFootButtonOnTick = IsEnabled(dialog, IDC_PRINT_HEADER_FOOTER_SETUP);

        // One worksheet without its name: refused, and the new printer and
        // boxes are not stored when the dialog is then cancelled.
        SetText(dialog, IDC_PRINT_PRINTER, L"Somewhere Else");
        // Choosing a single worksheet makes the sheet name required; emptying it makes OK refuse.
        Click(dialog, IDC_PRINT_WORKSHEET);
        SetText(dialog, IDC_PRINT_SHEET_NAME, L"");
        uitest::PressButton(dialog, IDOK);
        // AnswerBox waits for the message box titled Error input on the dialog's thread, answers
        // it and gives its text.
        seen.refusal = uitest::AnswerBox(uiThread, L"Error input").text;
        seen.openAfterRefusal = IsWindow(dialog) != FALSE;
        // Cancelling after the refusal must discard the typed printer, the ticks and the fit
        // choices.
        PressAndWaitGone(dialog, IDCANCEL);
    });
    // Cancel makes EditOperation return 0.
    EXPECT_EQ(EditOperation(operation, nullptr), 0);

    ASSERT_FALSE(seen.printers.empty());
    EXPECT_EQ(seen.printers.front(), L"**Excel Export PDF");
    EXPECT_EQ(seen.shown.printer, kXpsPrinter);
    EXPECT_EQ(seen.shown.paper, L"A4");
    EXPECT_EQ(seen.shown.orientation, L"LandScape");
    EXPECT_EQ(seen.shown.fit, L"Fit Pages Tall");
    EXPECT_EQ(seen.shown.zoom, L"100");
    EXPECT_EQ(seen.shown.gridlines, L"Yes");
    EXPECT_EQ(seen.shown.sheet, L"Kept");
    const std::map<int, bool> enabled{{IDC_PRINT_PAPER_SIZE, false},          {IDC_PRINT_ORIENTATION, true},
                                      {IDC_PRINT_FIT, false},                 {IDC_PRINT_ZOOM, false},
                                      {IDC_PRINT_GRIDLINES, false},           {IDC_PRINT_HEADER_FOOTER_SETUP, false},
                                      {IDC_PRINT_MARGIN_SETUP, false},        {IDC_PRINT_SHEET_NAME, false}};
    // Map equality also fails when the driver recorded fewer or other ids than listed.
    EXPECT_EQ(seen.enabled, enabled);
    const std::map<int, bool> checked{{IDC_PRINT_PAPER_SIZE_CHECK, false},    {IDC_PRINT_ORIENTATION_CHECK, true},
                                      {IDC_PRINT_FIT_CHECK, false},           {IDC_PRINT_GRIDLINES_CHECK, false},
                                      {IDC_PRINT_HEADER_FOOTER_CHECK, false}, {IDC_PRINT_MARGIN_CHECK, false},
                                      {IDC_PRINT_WORKBOOK, true}};
    EXPECT_EQ(seen.checked, checked);
    EXPECT_TRUE(seen.fitEnabledOnTick);
    EXPECT_FALSE(seen.zoomEnabledWhenTall);
    EXPECT_TRUE(seen.zoomEnabledOnZoom);
    EXPECT_FALSE(seen.zoomEnabledUnticked);
    EXPECT_TRUE(seen.zoomDisabledWide);
    EXPECT_TRUE(seen.headFootButtonOnTick);
    EXPECT_EQ(seen.refusal, L"Sheet name can not be empty!");
    EXPECT_TRUE(seen.openAfterRefusal);

    // The operation keeps every value it had before the dialog: printer, flags, workbook target
    // and Fit Pages Tall, despite the clicks and choices made before Cancel.
    EXPECT_EQ(operation.GetPrinter(), kXpsPrinter);
    EXPECT_EQ(operation.GetOperationFlag(), PrintFlag::kOrientation | PrintFlag::kLeftHeader);
    EXPECT_EQ(operation.GetApplyToObject(), BatchOperation::kApplyToWorkbook);
    EXPECT_EQ(operation.GetFitMode(), FitMode::PagesTall);
}

// Each pass uses a fresh operation and a new driver, so no stored zoom carries from one typed
// value to the next.
TEST_F(PrintDialogTest, AZoomOutsideTenToFourHundredOrNoNumberIsStoredAsOneHundred) {
    for (const wchar_t* typed : {L"5", L"", L"401", L"400"}) {
        BatchOperationPrint operation;
        operation.SetOperationFlag(PrintFlag::kZoomOrFit);
        // Starting from 150, a result of 100 can only come from the typed text.
        operation.SetZoom(150);
        const DWORD uiThread = GetCurrentThreadId();
        uitest::CDriverThread driver([&] {
            HWND print = uitest::WaitForThreadWindow(uiThread, kPrintTitle);
            if (!print) return;
            SetText(print, IDC_PRINT_ZOOM, typed);
            PressAndWaitGone(print, IDOK);
        });
        ASSERT_EQ(EditOperation(operation, nullptr), 1);
        // "5" is below the range, "401" above it and "" is no number, so each stores 100; "400" is
        // the upper bound and is kept.
        EXPECT_EQ(operation.GetZoom(), std::wstring(typed) == L"400" ? 400 : 100) << typed;
        // The fit mode is expected to be Zoom after OK in every pass.
        EXPECT_EQ(operation.GetFitMode(), FitMode::Zoom);
    }
}

TEST_F(PrintDialogTest, SetupDialogsWriteOnTheirOwnOkAndRefuseAMarginThatIsNotANumber) {
    // The earlier program file version is used, so the printer list here lacks the PDF entry.
    PresentExcel(14, L"14.0.6425.999");
    BatchOperationPrint operation;
    // The right header and top margin are ticked so their dialogs start with those boxes checked
    // and those values shown.
    operation.SetOperationFlag(PrintFlag::kHeaderFooterBox | PrintFlag::kMarginBox | PrintFlag::kRightHeader |
                               PrintFlag::kTopMargin);
    operation.SetText(PrintText::RightHeader, L"old right");
    operation.SetMargin(PrintMargin::Top, L"1");
    const DWORD uiThread = GetCurrentThreadId();
    struct Seen {
        std::wstring rightHeader, leftHeaderText;
        bool rightChecked = false, rightEnabled = false, leftEnabled = true, leftEnabledOnTick = false;
        std::wstring topMargin, refusal;
        bool marginOpenAfterRefusal = false;
    } seen;

    uitest::CDriverThread driver([&] {
        HWND print = uitest::WaitForThreadWindow(uiThread, kPrintTitle);
        if (!print) return;
        uitest::PressButton(print, IDC_PRINT_HEADER_FOOTER_SETUP);
        // When a setup dialog never appears its steps are skipped, and the recorded values keep
        // their starting state so the checks fail.
        if (HWND headFoot = uitest::WaitForThreadWindow(uiThread, kHeadFootTitle)) {
            SavePicture(headFoot, L"print-header-footer-dialog");
            seen.rightHeader = Text(headFoot, IDC_RIGHT_HEADER);
            seen.rightChecked = IsChecked(headFoot, IDC_RIGHT_HEADER_CHECK);
            seen.rightEnabled = IsEnabled(headFoot, IDC_RIGHT_HEADER);
            // The left header is unticked in the stored flags, so its edit starts disabled.
            seen.leftEnabled = IsEnabled(headFoot, IDC_LEFT_HEADER);
            Click(headFoot, IDC_LEFT_HEADER_CHECK);
            seen.leftEnabledOnTick = IsEnabled(headFoot, IDC_LEFT_HEADER);
            SetText(headFoot, IDC_LEFT_HEADER, L"&F page &P of &N");
            // Unticking keeps the stored text but drops the bit.
            Click(headFoot, IDC_RIGHT_HEADER_CHECK);
            PressAndWaitGone(headFoot, IDOK);
        }
        uitest::PressButton(print, IDC_PRINT_MARGIN_SETUP);
        if (HWND margin = uitest::WaitForThreadWindow(uiThread, kMarginTitle)) {
            SavePicture(margin, L"print-margin-dialog");
            seen.topMargin = Text(margin, IDC_TOP_MARGIN);
            Click(margin, IDC_LEFT_MARGIN_CHECK);
            // A comma is refused by the margin check, which quotes the typed text in the message.
            SetText(margin, IDC_LEFT_MARGIN, L"0,5");
            uitest::PressButton(margin, IDOK);
            seen.refusal = uitest::AnswerBox(uiThread, L"Error input").text;
            seen.marginOpenAfterRefusal = IsWindow(margin) != FALSE;
            // With a point the same margin is accepted and the margin dialog closes.
            SetText(margin, IDC_LEFT_MARGIN, L"0.5");
            PressAndWaitGone(margin, IDOK);
        }
        // The setup dialogs have written; cancelling the Print dialog keeps it.
        PressAndWaitGone(print, IDCANCEL);
    });
    // Cancel returns 0 even though the setup dialogs have already written into the operation.
    EXPECT_EQ(EditOperation(operation, nullptr), 0);

    EXPECT_EQ(seen.rightHeader, L"old right");
    EXPECT_TRUE(seen.rightChecked);
    EXPECT_TRUE(seen.rightEnabled);
    EXPECT_FALSE(seen.leftEnabled);
    EXPECT_TRUE(seen.leftEnabledOnTick);
    EXPECT_EQ(seen.topMargin, L"1");
    EXPECT_EQ(seen.refusal, L"The margin \"0,5\" is not a number of inches. Type it with a point, for example 0.5.");
    EXPECT_TRUE(seen.marginOpenAfterRefusal);

    // Unticking removed the right header bit, while ticking added the left header and left margin
    // bits.
    EXPECT_EQ(operation.GetOperationFlag(), PrintFlag::kHeaderFooterBox | PrintFlag::kMarginBox |
                                                PrintFlag::kLeftHeader | PrintFlag::kTopMargin |
                                                PrintFlag::kLeftMargin);
    EXPECT_EQ(operation.GetText(PrintText::LeftHeader), L"&F page &P of &N");
    // The right header text outlives the loss of its bit.
    EXPECT_EQ(operation.GetText(PrintText::RightHeader), L"old right");
    EXPECT_EQ(operation.GetMargin(PrintMargin::Left), L"0.5");
    EXPECT_EQ(operation.GetMargin(PrintMargin::Top), L"1");
}

// Everything a person sets in the three dialogs, for a Print operation made
// by the chooser: saved in a project file, loaded back, and shown again.
TEST_F(PrintDialogTest, EveryFieldRoundTripsThroughTheDialogsAndTheProjectFile) {
    PresentExcel(14, L"14.0.6425.1000");
    const DWORD uiThread = GetCurrentThreadId();
    const std::wstring typedPrinter = L"Printer Of Another Office";

    CProjectDocument document;
    {
        // The chooser is answered by ticking the Print entry and pressing OK, so
        // ChooseNewOperation returns a new Print operation.
        uitest::CDriverThread driver([&] {
            HWND chooser = uitest::WaitForThreadWindow(uiThread, L"Define Operation");
            if (!chooser) return;
            Click(chooser, IDC_ADD_PRINT);
            uitest::PressButton(chooser, IDOK);
        });
        std::unique_ptr<BatchOperation> made = ChooseNewOperation(nullptr);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetTypeCode(), OperationType::kPrint);
        document.AppendOperation(std::move(made));
    }
    // The cast rests on the type code checked above; the reference points into the document, so
    // edits through it change the document that is saved next.
    auto& operation = static_cast<BatchOperationPrint&>(*document.GetOperation(0));
    // A new Print operation starts with the default printer's name.
    EXPECT_EQ(operation.GetPrinter(), GetDefaultPrinterName());

    // Non-Latin characters and page codes test that header and footer texts come back unchanged.
    const std::wstring texts[] = {L"left &D", L"right &T", L"&A", L"Confidential", L"&P/&N", L"Été 2026 – 报告"};
    // Tick and edit id pairs in the same order as texts; the check after loading reads PrintText
    // value i against texts[i], so this order must follow that enumeration.
    const int textIds[][2] = {{IDC_LEFT_HEADER_CHECK, IDC_LEFT_HEADER},   {IDC_RIGHT_HEADER_CHECK, IDC_RIGHT_HEADER},
                              {IDC_CENTER_HEADER_CHECK, IDC_CENTER_HEADER}, {IDC_LEFT_FOOTER_CHECK, IDC_LEFT_FOOTER},
                              {IDC_RIGHT_FOOTER_CHECK, IDC_RIGHT_FOOTER}, {IDC_CENTER_FOOTER_CHECK, IDC_CENTER_FOOTER}};
    const std::wstring margins[] = {L"0.5", L"0.3", L"1", L"1.25", L"0.2", L"0.1"};
    // Same pairing for margins, read back through PrintMargin value i.
    const int marginIds[][2] = {{IDC_LEFT_MARGIN_CHECK, IDC_LEFT_MARGIN},     {IDC_RIGHT_MARGIN_CHECK, IDC_RIGHT_MARGIN},
                                {IDC_TOP_MARGIN_CHECK, IDC_TOP_MARGIN},       {IDC_BOTTOM_MARGIN_CHECK, IDC_BOTTOM_MARGIN},
                                {IDC_HEADER_MARGIN_CHECK, IDC_HEADER_MARGIN}, {IDC_FOOTER_MARGIN_CHECK, IDC_FOOTER_MARGIN}};
    {
        uitest::CDriverThread driver([&] {
            HWND print = uitest::WaitForThreadWindow(uiThread, kPrintTitle);
            if (!print) return;
            // All six boxes are ticked first because the controls behind each box are live only
            // while it is ticked.
            for (int id : {IDC_PRINT_PAPER_SIZE_CHECK, IDC_PRINT_ORIENTATION_CHECK, IDC_PRINT_FIT_CHECK,
                           IDC_PRINT_GRIDLINES_CHECK, IDC_PRINT_HEADER_FOOTER_CHECK, IDC_PRINT_MARGIN_CHECK})
                Click(print, id);
            uitest::ChooseItem(print, IDC_PRINT_PAPER_SIZE, L"B5");
            uitest::ChooseItem(print, IDC_PRINT_ORIENTATION, L"LandScape");
            uitest::ChooseItem(print, IDC_PRINT_FIT, L"Zoom");
            SetText(print, IDC_PRINT_ZOOM, L"150");
            uitest::ChooseItem(print, IDC_PRINT_GRIDLINES, L"Yes");
            Click(print, IDC_PRINT_WORKSHEET);
            SetText(print, IDC_PRINT_SHEET_NAME, L"Data");
            // A printer that is not in the list is typed to show that free text is stored.
            SetText(print, IDC_PRINT_PRINTER, typedPrinter);
            uitest::PressButton(print, IDC_PRINT_HEADER_FOOTER_SETUP);
            if (HWND headFoot = uitest::WaitForThreadWindow(uiThread, kHeadFootTitle)) {
                // Each box is ticked before its text is typed, so the edit is enabled when SetText
                // runs.
                for (int i = 0; i < 6; ++i) {
                    Click(headFoot, textIds[i][0]);
                    SetText(headFoot, textIds[i][1], texts[i]);
                }
                PressAndWaitGone(headFoot, IDOK);
            }
            uitest::PressButton(print, IDC_PRINT_MARGIN_SETUP);
            if (HWND margin = uitest::WaitForThreadWindow(uiThread, kMarginTitle)) {
                for (int i = 0; i < 6; ++i) {
                    Click(margin, marginIds[i][0]);
                    SetText(margin, marginIds[i][1], margins[i]);
                }
                PressAndWaitGone(margin, IDOK);
            }
            PressAndWaitGone(print, IDOK);
        });
        ASSERT_EQ(EditOperation(operation, nullptr), 1);
    }

    const std::wstring project = testsupport::ScratchDir(L"print-dialogs-round-trip") + L"\\print.pxl";
    ASSERT_TRUE(SaveProject(document, project).Saved);
    // The saved file is read as raw bytes so its text keys can be searched directly.
    std::ifstream saved{std::filesystem::path(project), std::ios::binary};
    const std::string body{std::istreambuf_iterator<char>(saved), {}};
    // Every bit of the page setup and both boxes of the dialog.
    EXPECT_NE(body.find("OperationFlag:851967"), std::string::npos) << body;
    EXPECT_NE(body.find("Zoom:150"), std::string::npos) << body;

    CProjectDocument loaded;
    // CreateOperation is the real factory, so the block must come back as a Print operation for
    // the cast below.
    ASSERT_EQ(LoadProject(loaded, project, CreateOperation).Status, ProjectLoadStatus::Loaded);
    ASSERT_EQ(loaded.GetOperationCount(), 1u);
    auto& reloaded = static_cast<BatchOperationPrint&>(*loaded.GetOperation(0));
    EXPECT_EQ(reloaded.GetOperationFlag(), 0xFFFFu | PrintFlag::kHeaderFooterBox | PrintFlag::kMarginBox);
    // B5 is stored as paper code 13.
    EXPECT_EQ(reloaded.GetPaperSize(), 13);
    EXPECT_EQ(reloaded.GetOrientation(), BatchOperationPrint::kLandscape);
    EXPECT_EQ(reloaded.GetFitMode(), FitMode::Zoom);
    EXPECT_EQ(reloaded.GetZoom(), 150);
    EXPECT_TRUE(reloaded.GetGridlines());
    // Choosing the worksheet radio stored the worksheet target.
    EXPECT_EQ(reloaded.GetApplyToObject(), BatchOperation::kApplyToWorksheet);
    EXPECT_EQ(reloaded.GetSheetName(), L"Data");
    EXPECT_EQ(reloaded.GetPrinter(), typedPrinter);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(reloaded.GetText(static_cast<PrintText>(i)), texts[i]);
        EXPECT_EQ(reloaded.GetMargin(static_cast<PrintMargin>(i)), margins[i]);
    }

    // Shown again as set; a fit to pages wide chosen now stores fit mode 2.
    struct Seen {
        ShownValues shown;
        std::wstring centerFooter, footerMargin;
        // Starts true and is cleared by any box or the worksheet radio that shows unchecked.
        bool allChecked = true;
    } seen;
    {
        uitest::CDriverThread driver([&] {
            HWND print = uitest::WaitForThreadWindow(uiThread, kPrintTitle);
            if (!print) return;
            for (int id : {IDC_PRINT_PAPER_SIZE_CHECK, IDC_PRINT_ORIENTATION_CHECK, IDC_PRINT_FIT_CHECK,
                           IDC_PRINT_GRIDLINES_CHECK, IDC_PRINT_HEADER_FOOTER_CHECK, IDC_PRINT_MARGIN_CHECK,
                           IDC_PRINT_WORKSHEET})
                seen.allChecked = seen.allChecked && IsChecked(print, id);
            seen.shown = ReadShownValues(print);
            uitest::PressButton(print, IDC_PRINT_HEADER_FOOTER_SETUP);
            if (HWND headFoot = uitest::WaitForThreadWindow(uiThread, kHeadFootTitle)) {
                seen.centerFooter = Text(headFoot, IDC_CENTER_FOOTER);
                // Cancelling the setup dialogs writes nothing, so only the fit choice below
                // changes the operation.
                PressAndWaitGone(headFoot, IDCANCEL);
            }
            uitest::PressButton(print, IDC_PRINT_MARGIN_SETUP);
            if (HWND margin = uitest::WaitForThreadWindow(uiThread, kMarginTitle)) {
                seen.footerMargin = Text(margin, IDC_FOOTER_MARGIN);
                PressAndWaitGone(margin, IDCANCEL);
            }
            uitest::ChooseItem(print, IDC_PRINT_FIT, L"Fit Pages Wide");
            PressAndWaitGone(print, IDOK);
        });
        ASSERT_EQ(EditOperation(reloaded, nullptr), 1);
    }
    EXPECT_TRUE(seen.allChecked);
    EXPECT_EQ(seen.shown.paper, L"B5");
    EXPECT_EQ(seen.shown.orientation, L"LandScape");
    EXPECT_EQ(seen.shown.fit, L"Zoom");
    EXPECT_EQ(seen.shown.zoom, L"150");
    EXPECT_EQ(seen.shown.gridlines, L"Yes");
    EXPECT_EQ(seen.shown.sheet, L"Data");
    EXPECT_EQ(seen.shown.printer, typedPrinter);
    EXPECT_EQ(seen.centerFooter, texts[5]);
    EXPECT_EQ(seen.footerMargin, L"0.1");
    // Fit Pages Wide sets the wide flag and clears the tall one.
    EXPECT_EQ(reloaded.GetFitMode(), FitMode::PagesWide);
    EXPECT_TRUE(reloaded.GetFitToPageWide());
    EXPECT_FALSE(reloaded.GetFitToPageTall());
    // The typed printer survives a second edit.
    EXPECT_EQ(reloaded.GetPrinter(), typedPrinter);
}

}  // namespace
