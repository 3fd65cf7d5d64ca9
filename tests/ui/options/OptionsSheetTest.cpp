// The Options sheet on real windows: every page applied to the record, a
// save folder that does not exist refused with the sheet kept open, a start
// row typed as text stored as 0.
#include "engine/QuorvelOptions.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/framework/ResourceModule.h"
#include "ui/options/OptionsSheet.h"
#include "ui/support/UiDriver.h"

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using uitest::Click;
using uitest::IsChecked;
using uitest::SetText;

// Caption the driver threads wait for to find the sheet.
constexpr wchar_t kSheetTitle[] = L"Options";

// A page of the sheet, made current (pages are created when first shown).
HWND ShowPage(HWND sheet, int index) {
    // Selects the page by its zero-based index, then asks the sheet for the page window that is
    // now current.
    SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Ends whatever the driver left open, so that a failed step cannot leave the
// modal loop waiting forever.
void CancelIfOpen(HWND sheet) {
    // Cancelling returns ShowOptionsSheet on the test thread even when a driver step left the
    // sheet up.
    if (IsWindow(sheet)) uitest::PressButton(sheet, IDCANCEL);
}

}  // namespace

TEST(OptionsSheet, EachPageShowsTheRecordAndAppliesItsFields) {
    const std::wstring folder = testsupport::ScratchDir(L"options-read-only-folder");
    // A read-only folder is still a folder to save into.
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_READONLY);
    CQuorvelOptions options(12);
    const DWORD uiThread = GetCurrentThreadId();
    // Each default is the opposite of what the sheet is expected to show, so a driver that never
    // reached a page fails those checks.
    struct Shown {
        bool besideSource = false, folderEnabled = true, overwrite = false, tab = false, continueOnError = false;
        std::wstring format, startRow, qualifier;
    } shown;

    uitest::CDriverThread driver([&] {
        HWND sheet = uitest::WaitForThreadWindow(uiThread, kSheetTitle);
        if (!sheet) return;
        HWND save = ShowPage(sheet, 0);
        shown.besideSource = IsChecked(save, IDC_OPT_SAVE_BESIDE_SOURCE);
        shown.folderEnabled = IsWindowEnabled(GetDlgItem(save, IDC_OPT_SAVE_FOLDER));
        shown.overwrite = IsChecked(save, IDC_OPT_OVERWRITE);
        shown.format = uitest::WindowText(GetDlgItem(save, IDC_OPT_DEFAULT_FORMAT));
        Click(save, IDC_OPT_SAVE_TO_FOLDER);
        // The trailing backslash is typed on purpose: the stored folder is checked below without
        // it.
        SetText(save, IDC_OPT_SAVE_FOLDER, folder + L"\\");
        Click(save, IDC_OPT_RENAME);
        uitest::ChooseItem(save, IDC_OPT_DEFAULT_FORMAT, L"Office 2003(.xls)");

        HWND text = ShowPage(sheet, 1);
        shown.tab = IsChecked(text, IDC_OPT_TAB);
        shown.startRow = uitest::WindowText(GetDlgItem(text, IDC_OPT_START_ROW));
        shown.qualifier = uitest::WindowText(GetDlgItem(text, IDC_OPT_QUALIFIER));
        // Each box is clicked once: tab, shown checked, ends clear; semicolon, space and
        // consecutive end set; comma is never clicked and stays clear.
        for (int box : {IDC_OPT_TAB, IDC_OPT_SEMICOLON, IDC_OPT_SPACE, IDC_OPT_CONSECUTIVE}) Click(text, box);
        uitest::ChooseItem(text, IDC_OPT_QUALIFIER, L"{none}");
        // The leading space is still read as the number 12.
        SetText(text, IDC_OPT_START_ROW, L" 12");

        HWND run = ShowPage(sheet, 2);
        shown.continueOnError = IsChecked(run, IDC_OPT_ERROR_CONTINUE);
        Click(run, IDC_OPT_ERROR_STOP);

        uitest::PressButton(sheet, IDOK);
        // If OK did not close the sheet, Cancel ends the modal loop so the test can report instead
        // of hanging.
        if (!uitest::WaitForWindowGone(sheet)) CancelIfOpen(sheet);
    });
    // Runs the sheet modally on this thread; the driver thread works the pages meanwhile.
    const INT_PTR result = ShowOptionsSheet(GetProgramModule(), nullptr, options);
    // Clears the read-only attribute set above again once the sheet has closed.
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);

    // OK ends the sheet with a positive result.
    EXPECT_GE(result, 1);
    // What a fresh start shows.
    EXPECT_TRUE(shown.besideSource);
    EXPECT_FALSE(shown.folderEnabled);
    EXPECT_TRUE(shown.overwrite);
    EXPECT_EQ(shown.format, L"Office 2007(.xlsx)");
    EXPECT_TRUE(shown.tab);
    EXPECT_EQ(shown.startRow, L"1");
    EXPECT_EQ(shown.qualifier, L"\"");
    EXPECT_TRUE(shown.continueOnError);
    // What each page applied.
    EXPECT_EQ(options.GetFolderSaveFlag(), CQuorvelOptions::kSaveToFolder);
    EXPECT_EQ(options.GetSaveFolder(), folder);
    EXPECT_EQ(options.GetCreateConflict(), CQuorvelOptions::kRename);
    EXPECT_EQ(options.GetDefaultFormat(), CQuorvelOptions::kFormatXls);
    EXPECT_FALSE(options.GetTextTab());
    EXPECT_TRUE(options.GetTextSemicolon());
    EXPECT_FALSE(options.GetTextComma());
    EXPECT_TRUE(options.GetTextSpace());
    EXPECT_TRUE(options.GetTextConsecutive());
    EXPECT_EQ(options.GetTextQualifier(), CQuorvelOptions::kQualifierNone);
    EXPECT_EQ(options.GetTextStartRow(), 12u);
    EXPECT_EQ(options.GetErrorAction(), CQuorvelOptions::kStopOnError);
}

TEST(OptionsSheet, MissingSaveFolderKeepsTheSheetOpenAndTextAsStartRowIsZero) {
    const std::wstring folder = testsupport::ScratchDir(L"options-save-folder");
    const std::wstring missing = folder + L"\\not here";
    CQuorvelOptions options;
    options.SetSaveFolder(L"C:\\before");
    const DWORD uiThread = GetCurrentThreadId();
    std::wstring warning, warningCaption;
    bool openAfterWarning = false;
    // -1 is never a start row, so a driver that stopped early shows up in the check.
    int startRowAfterRefusal = -1;

    uitest::CDriverThread driver([&] {
        HWND sheet = uitest::WaitForThreadWindow(uiThread, kSheetTitle);
        if (!sheet) return;
        HWND save = ShowPage(sheet, 0);
        Click(save, IDC_OPT_SAVE_TO_FOLDER);
        SetText(save, IDC_OPT_SAVE_FOLDER, missing);
        HWND text = ShowPage(sheet, 1);
        // Text that is not a number; it only takes effect once the Save page accepts its folder.
        SetText(text, IDC_OPT_START_ROW, L"twelve");

        uitest::PressButton(sheet, IDOK);
        // OK with a folder that does not exist shows this box instead of closing the sheet.
        HWND box = uitest::WaitForThreadWindow(uiThread, L"Input error");
        if (box) {
            warningCaption = uitest::WindowText(box);
            warning = uitest::MessageBoxText(box);
            uitest::PressButton(box, IDOK);
            uitest::WaitForWindowGone(box);
        }
        // The sheet must still be open and visible once the warning is dismissed.
        openAfterWarning = IsWindow(sheet) && IsWindowVisible(sheet);
        // Nothing past the Save page was applied.
        startRowAfterRefusal = static_cast<int>(options.GetTextStartRow());

        // A folder that exists is typed in and OK pressed again; this time every page applies.
        SetText(ShowPage(sheet, 0), IDC_OPT_SAVE_FOLDER, folder);
        uitest::PressButton(sheet, IDOK);
        if (!uitest::WaitForWindowGone(sheet)) CancelIfOpen(sheet);
    });
    const INT_PTR result = ShowOptionsSheet(GetProgramModule(), nullptr, options);

    EXPECT_EQ(warningCaption, L"Input error");
    EXPECT_EQ(warning, L"Save folder doesn't exist, please input again");
    EXPECT_TRUE(openAfterWarning);
    // The record still held its start row of 1 while the Save page refused.
    EXPECT_EQ(startRowAfterRefusal, 1);
    EXPECT_GE(result, 1);
    EXPECT_EQ(options.GetSaveFolder(), folder);
    // The text start row "twelve" is stored as 0 rather than refused.
    EXPECT_EQ(options.GetTextStartRow(), 0u);
}
