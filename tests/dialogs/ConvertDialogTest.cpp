// The Conversion dialog on real windows: the format list each spreadsheet
// version shows, with the PDF entry only for a late enough program file; what
// OK refuses and keeps; and every field through the dialog, a project file and
// back.
#include "automation/ExcelIdentity.h"
#include "PresentExcel.h"
#include "WindowPicture.h"
#include "dialogs/OperationDialogs.h"
#include "engine/ProjectDocument.h"
#include "engine/ProjectFile.h"
#include "operations/BatchOperationConvert.h"
#include "operations/OperationFactory.h"
#include "operations/OutputFormats.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/UiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kConvertTitle[] = L"Quorvel - Conversion Operation";

// BM_CLICK goes through the button's own click handling, so the dialog receives the same
// notification a mouse click sends; setting the check state directly would bypass the dialog's
// reaction to the choice.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
// Only BST_CHECKED counts, so an indeterminate state reads as unchecked.
bool IsChecked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// IsWindowVisible is false for a control that is hidden itself or whose parent is hidden, so this
// reads what a person could see.
bool IsVisible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
// SendMessageW is synchronous, even across threads, so the string only has to live until the call
// returns.
void SetText(HWND dialog, int id, const std::wstring& text) {
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Each entry gets a buffer sized from CB_GETLBTEXTLEN plus one for the terminator, and is then cut
// to the length CB_GETLBTEXT returns. For a 3-character entry the buffer holds 4, the call writes
// 3 characters and a terminator and returns 3, and resize(3) drops the terminator, so entries
// compare equal to plain literals. An empty combo gives an empty vector.
std::vector<std::wstring> ComboItems(HWND combo) {
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

// If the dialog is still there after the wait, Cancel is pressed so EditOperation on the UI thread
// can return rather than hang; the return value and stored fields then show the failure.
void PressAndWaitGone(HWND dialog, int id) {
    uitest::PressButton(dialog, id);
    if (!uitest::WaitForWindowGone(dialog)) uitest::PressButton(dialog, IDCANCEL);
}

// What the dialog showed when it opened.
struct Shown {
    // Filled once by ReadShown right after the dialog is found, before the test's action touches
    // it.
    std::vector<std::wstring> formats;
    // -2 is neither an index nor CB_ERR (-1), so a dialog that was never read cannot pass for one
    // with nothing selected.
    int selected = -2;
    // skipVisible starts true so that an unread dialog fails the check that Skip is hidden.
    bool overwrite = false, skip = false, rename = false, skipVisible = true;
};

// Reads the format list, its selection, the three conflict choices and whether Skip is visible,
// all as set up when the dialog opened.
Shown ReadShown(HWND dialog) {
    Shown shown;
    shown.formats = ComboItems(GetDlgItem(dialog, IDC_CONVERT_FORMAT));
    shown.selected = static_cast<int>(SendDlgItemMessageW(dialog, IDC_CONVERT_FORMAT, CB_GETCURSEL, 0, 0));
    shown.overwrite = IsChecked(dialog, IDC_CONVERT_OVERWRITE);
    shown.skip = IsChecked(dialog, IDC_CONVERT_SKIP);
    shown.rename = IsChecked(dialog, IDC_CONVERT_RENAME);
    shown.skipVisible = IsVisible(dialog, IDC_CONVERT_SKIP);
    return shown;
}

class ConvertDialogTest : public ::testing::Test {
protected:
    // Overwrites the stored spreadsheet identity after each test, so what one test stored is not
    // what the next one starts with.
    void TearDown() override { StoreExcelIdentity(0, 0, L""); }

    // Opens the dialog on the operation, lets `act` work on it after reading
    // what it shows, and answers what the dialog returned.
    template <typename Act>
    static INT_PTR Edit(BatchOperationConvert& operation, Shown& shown, Act act) {
        // Taken on this thread because EditOperation creates the dialog here, and the driver
        // thread finds it by this id and the caption.
        const DWORD uiThread = GetCurrentThreadId();
        // The driver runs beside the modal loop; it captures by reference, and `shown` is read by
        // the caller only after EditOperation has returned.
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, kConvertTitle);
            if (!dialog) return;
            shown = ReadShown(dialog);
            act(dialog);
        });
        // The tests here expect 1 after OK closes the dialog and 0 after Cancel.
        return EditOperation(operation, nullptr);
    }
};

TEST_F(ConvertDialogTest, EachVersionListsItsOwnFormatTextsAndPdfOnlyForALateBuild) {
    // The list before version 11; the version-11 list differs from it only in the tenth entry.
    const std::vector<std::wstring> before11 = {
        L"CSV", L"CSV(MS-DOS)(*.csv)", L"CSV(Windows)(*.csv)", L"Text(MS_DOS)(*.txt)", L"Text(Windows)(*.txt)",
        L"Unicode Text(*.txt)", L"Web Page(*.htm)", L"Web Archive(*.mht)", L"Excel 5.0/95 Workbook(*.xls)",
        L"Excel 97 - 2000 Workbook(*.xls)", L"Excel 97/95 Workbook(*.xls)"};
    std::vector<std::wstring> version11 = before11;
    // Index 9 is the tenth entry; only the workbook's year range changes, and every other entry
    // keeps its text and place.
    version11[9] = L"Excel 97 - 2003 Workbook(*.xls)";
    const std::vector<std::wstring> version12 = {
        L"CSV(Comma delimited)(*.csv)", L"Text(MS_DOS)(*.txt)", L"Unicode Text(*.txt)", L"Web Page(*.htm)",
        L"Web Archive(*.mht)", L"Excel 5.0/95 Workbook(*.xls)", L"Excel 97 - 2003 Workbook(*.xls)",
        L"Excel 97/95 Workbook(*.xls)", L"Excel 2007 Workbook(*.xlsx)"};
    std::vector<std::wstring> version12Pdf = version12;
    // PDF comes last, so the PDF list differs from the plain version-12 list only by one trailing
    // entry.
    version12Pdf.push_back(L"PDF file(*.pdf)");

    // `formats` points at one of the lists above so the four cases share them; `program` is the
    // program file version handed to PresentExcel.
    struct Case {
        int version;
        const wchar_t* program;
        const std::vector<std::wstring>* formats;
    };
    // An operation to .xls (56) shows the .xls entry of each version's list.
    for (const Case& c : {Case{10, L"14.0.6425.1000", &before11}, Case{11, L"14.0.6425.1000", &version11},
                          Case{14, L"14.0.6425.1000", &version12Pdf}, Case{14, L"14.0.6425.999", &version12}}) {
        // Tags any failure with its version and program so the failing case of the loop can be
        // told apart.
        SCOPED_TRACE(std::to_wstring(c.version) + L" " + c.program);
        PresentExcel(c.version, c.program);
        BatchOperationConvert operation;
        Shown shown;
        // Cancel must close with 0; only what the dialog showed is checked here.
        EXPECT_EQ(Edit(operation, shown, [](HWND dialog) { PressAndWaitGone(dialog, IDCANCEL); }), 0);
        EXPECT_EQ(shown.formats, *c.formats);
        // Stops this case before a negative selection is used as an index.
        ASSERT_GE(shown.selected, 0);
        // The search text is common to the 2000 and 2003 workbook entries, so one check fits every
        // version's list.
        EXPECT_NE(shown.formats[static_cast<std::size_t>(shown.selected)].find(L"Excel 97 - 2"), std::wstring::npos);
    }

    // Before 11 the list index picks the same code as the version-11 list.
    PresentExcel(10, L"14.0.6425.1000");
    BatchOperationConvert older;
    Shown shown;
    EXPECT_EQ(Edit(older, shown,
                   [](HWND dialog) {
                       // The entry is chosen by its text, which sits at the same index in both
                       // pre-12 lists, so storing kExcel5 shows the index maps to the version-11
                       // code.
                       uitest::ChooseItem(dialog, IDC_CONVERT_FORMAT, L"Excel 5.0/95 Workbook(*.xls)");
                       PressAndWaitGone(dialog, IDOK);
                   }),
              1);
    EXPECT_EQ(older.GetOperationFlag(), FileFormatCode::kExcel5);

    // A PDF operation where the program file cannot save PDF: nothing is
    // selected and OK keeps the code.
    PresentExcel(14, L"14.0.6425.999");
    // `shown` is reused; Edit overwrites it through ReadShown before the checks below.
    BatchOperationConvert pdf;
    pdf.SetOperationFlag(FileFormatCode::kPdf);
    // OK with nothing selected must still close with 1.
    EXPECT_EQ(Edit(pdf, shown, [](HWND dialog) { PressAndWaitGone(dialog, IDOK); }), 1);
    // CB_GETCURSEL answers CB_ERR when no entry is selected, so the stored PDF code had no entry
    // in this list.
    EXPECT_EQ(shown.selected, CB_ERR);
    EXPECT_EQ(pdf.GetOperationFlag(), FileFormatCode::kPdf);
}

TEST_F(ConvertDialogTest, TheHiddenSkipRuleIsKeptUntilAnotherIsPickedAndAnEmptySheetNameIsRefused) {
    PresentExcel(14, L"14.0.6425.1000");
    // Needed here as well, to find the warning box that the refusal opens on this thread.
    const DWORD uiThread = GetCurrentThreadId();

    // Skip shows no visible choice and comes back on OK; a workbook choice
    // keeps the stored sheet name.
    BatchOperationConvert skip;
    // Stored Skip, workbook scope and a sheet name, so the checks below can see which of them OK
    // keeps.
    skip.SetFileConflict(FileConflict::Skip);
    skip.SetApplyToObject(BatchOperation::kApplyToWorkbook);
    skip.SetSheetName(L"Kept");
    Shown shown;
    EXPECT_EQ(Edit(skip, shown, [](HWND dialog) { PressAndWaitGone(dialog, IDOK); }), 1);
    // Skip is hidden and neither visible choice is checked, so the dialog shows no conflict rule
    // at all.
    EXPECT_FALSE(shown.skipVisible);
    EXPECT_FALSE(shown.overwrite);
    EXPECT_FALSE(shown.rename);
    EXPECT_EQ(skip.GetFileConflict(), FileConflict::Skip);
    EXPECT_EQ(skip.GetApplyToObject(), BatchOperation::kApplyToWorkbook);
    // The sheet name survives even though the workbook scope makes no use of it.
    EXPECT_EQ(skip.GetSheetName(), L"Kept");

    // Picking Rename over a stored Skip stores Rename, not the hidden Skip.
    EXPECT_EQ(Edit(skip, shown,
                   [](HWND dialog) {
                       // Stored Skip is hidden; after this click only Rename is checked among the
                       // visible choices.
                       Click(dialog, IDC_CONVERT_RENAME);
                       PressAndWaitGone(dialog, IDOK);
                   }),
              1);
    EXPECT_EQ(skip.GetFileConflict(), FileConflict::Rename);

    // One worksheet without a name: refused with the warning, the dialog
    // stays open, and Cancel then leaves the operation as it was.
    BatchOperationConvert refused;
    // Stays empty if the box never appears, so the comparison below fails instead of the test
    // waiting forever.
    std::wstring warning;
    bool openAfterRefusal = false;
    EXPECT_EQ(Edit(refused, shown,
                   [&](HWND dialog) {
                       // A format, a conflict rule and the worksheet scope are all changed before
                       // the refusal, so Cancel has something to undo.
                       uitest::ChooseItem(dialog, IDC_CONVERT_FORMAT, L"CSV(Comma delimited)(*.csv)");
                       Click(dialog, IDC_CONVERT_RENAME);
                       Click(dialog, IDC_CONVERT_WORKSHEET);
                       // An empty name with the worksheet scope is what OK refuses.
                       SetText(dialog, IDC_CONVERT_SHEET_NAME, L"");
                       // A plain press, not PressAndWaitGone, because the dialog is expected to
                       // stay open behind the box.
                       uitest::PressButton(dialog, IDOK);
                       if (HWND box = uitest::WaitForThreadWindow(uiThread, L"Error input")) {
                           warning = uitest::MessageBoxText(box);
                           uitest::PressButton(box, IDOK);
                           uitest::WaitForWindowGone(box);
                       }
                       // Read after the box is answered, so it shows the refusal left the dialog
                       // open.
                       openAfterRefusal = IsWindow(dialog) != FALSE;
                       PressAndWaitGone(dialog, IDCANCEL);
                   }),
              0);
    // A new operation opens with Overwrite checked.
    EXPECT_TRUE(shown.overwrite);
    EXPECT_EQ(warning, L"Sheet name can not be empty!");
    EXPECT_TRUE(openAfterRefusal);
    // The format, Overwrite and workbook scope are the new operation's values; none of the changes
    // made before Cancel were stored.
    EXPECT_EQ(refused.GetOperationFlag(), FileFormatCode::kExcel8);
    EXPECT_EQ(refused.GetFileConflict(), FileConflict::Overwrite);
    EXPECT_EQ(refused.GetApplyToObject(), BatchOperation::kApplyToWorkbook);
}

TEST_F(ConvertDialogTest, EveryFieldRoundTripsThroughTheDialogAndTheProjectFile) {
    PresentExcel(14, L"14.0.6425.1000");
    CProjectDocument document;
    // The operation lives in the document, so saving the document writes every field the dialog
    // stored.
    document.AppendOperation(CreateOperation(OperationType::kConvert));
    // The cast relies on CreateOperation giving a convert operation for kConvert; the type code is
    // checked after the reload.
    auto& operation = static_cast<BatchOperationConvert&>(*document.GetOperation(0));
    Shown shown;
    ASSERT_EQ(Edit(operation, shown,
                   [](HWND dialog) {
                       // Captured before any change, so the picture shows the dialog as it opens.
                       SavePicture(dialog, L"convert-dialog");
                       uitest::ChooseItem(dialog, IDC_CONVERT_FORMAT, L"PDF file(*.pdf)");
                       Click(dialog, IDC_CONVERT_RENAME);
                       Click(dialog, IDC_CONVERT_WORKSHEET);
                       // Accented Latin and CJK characters check that wide text survives the
                       // dialog and the project file.
                       SetText(dialog, IDC_CONVERT_SHEET_NAME, L"Données 报告");
                       PressAndWaitGone(dialog, IDOK);
                   }),
              1);

    // A scratch folder per test name keeps this file apart from other tests' files.
    const std::wstring project = testsupport::ScratchDir(L"convert-dialog-round-trip") + L"\\convert.pxl";
    ASSERT_TRUE(SaveProject(document, project).Saved);
    CProjectDocument loaded;
    // CreateOperation is handed over as the factory that rebuilds each operation from its type
    // code.
    ASSERT_EQ(LoadProject(loaded, project, CreateOperation).Status, ProjectLoadStatus::Loaded);
    // Count and type are asserted before the cast below.
    ASSERT_EQ(loaded.GetOperationCount(), 1u);
    ASSERT_EQ(loaded.GetOperation(0)->GetTypeCode(), OperationType::kConvert);
    auto& reloaded = static_cast<BatchOperationConvert&>(*loaded.GetOperation(0));
    EXPECT_EQ(reloaded.GetOperationFlag(), FileFormatCode::kPdf);
    EXPECT_EQ(reloaded.GetFileConflict(), FileConflict::Rename);
    EXPECT_EQ(reloaded.GetApplyToObject(), BatchOperation::kApplyToWorksheet);
    EXPECT_EQ(reloaded.GetSheetName(), L"Données 报告");

    // And the reloaded operation opens showing what was stored.
    EXPECT_EQ(Edit(reloaded, shown, [](HWND dialog) { PressAndWaitGone(dialog, IDCANCEL); }), 0);
    ASSERT_GE(shown.selected, 0);
    // Checked by text, because the index depends on the list for this version.
    EXPECT_EQ(shown.formats[static_cast<std::size_t>(shown.selected)], L"PDF file(*.pdf)");
    EXPECT_TRUE(shown.rename);
}

}  // namespace
