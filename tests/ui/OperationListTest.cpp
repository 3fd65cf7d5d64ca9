// The main window's operation list through the real chooser and Replace
// dialog: add, edit, remove, order, and the pairs after a save and reload.
#include "operations/BatchOperationReplace.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/FrameFixture.h"
#include "ui/support/UiDriver.h"

#include <fstream>
#include <filesystem>
#include <sstream>

namespace {

class OperationList : public uitest::FrameTest {
protected:
    // Chooses Replace in the chooser and adds one pair in the Replace
    // dialog, then confirms both (or cancels the Replace dialog).
    void DriveAddReplace(const std::wstring& value, const std::wstring& replacement, bool confirm) {
        HWND chooser = uitest::WaitForThreadWindow(uiThread_, L"Define Operation");
        if (!chooser) return;
        SendDlgItemMessageW(chooser, IDC_ADD_REPLACE, BM_CLICK, 0, 0);
        uitest::PressButton(chooser, IDOK);
        DriveReplaceDialog(value, replacement, confirm);
    }

    void DriveReplaceDialog(const std::wstring& value, const std::wstring& replacement, bool confirm) {
        HWND dialog = uitest::WaitForThreadWindow(uiThread_, L"Quorvel - Replace Operation");
        if (!dialog) return;
        uitest::PressButton(dialog, IDC_REPLACE_ADD);
        HWND pair = uitest::WaitForThreadWindow(uiThread_, L"Add Replace item");
        if (!pair) return;
        SendDlgItemMessageW(pair, IDC_PAIR_VALUE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
        SendDlgItemMessageW(pair, IDC_PAIR_REPLACEMENT, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(replacement.c_str()));
        uitest::PressButton(pair, IDOK);
        uitest::WaitForWindowGone(pair);
        uitest::PressButton(dialog, confirm ? IDOK : IDCANCEL);
        uitest::WaitForWindowGone(dialog);
    }

    std::wstring Row(int row) { return frame_->GetOperationList().GetItemText(row, 0); }

    const DWORD uiThread_ = GetCurrentThreadId();
};

TEST_F(OperationList, AddEditRemoveThroughTheDialogsKeepOrderAndPairsSurviveSaveAndReload) {
    CListViewOperation& list = frame_->GetOperationList();
    {
        uitest::CDriverThread driver([&] { DriveAddReplace(L"apple", L"pear", true); });
        Command(IDC_BUTTON_ADD_OPERATION);
    }
    ASSERT_EQ(list.GetOperationCount(), 1u);
    EXPECT_EQ(Row(0), L" Replace");
    EXPECT_FALSE(frame_->IsSaved());
    {
        // A cancelled Replace dialog adds nothing.
        uitest::CDriverThread driver([&] { DriveAddReplace(L"x", L"y", false); });
        Command(IDM_OPERATION_ADD);
    }
    ASSERT_EQ(list.GetOperationCount(), 1u);
    {
        uitest::CDriverThread driver([&] { DriveAddReplace(L"plum", L"fig", true); });
        Command(IDM_OPERATION_ADD);
    }
    ASSERT_EQ(list.GetOperationCount(), 2u);
    BatchOperation* second = list.GetOperation(1);

    // Enter edits the selected operation: one more pair on the first.
    SelectRows(list, {0});
    {
        uitest::CDriverThread driver([&] { DriveReplaceDialog(L"kiwi", L"lime", true); });
        Command(IDM_OPERATION_EDIT);
    }
    EXPECT_EQ(list.GetCurrentOperation(), list.GetOperation(0));

    const std::wstring path = testsupport::ScratchDir(L"ui-operations") + L"\\ops.pxl";
    ASSERT_TRUE(frame_->SaveProject(path));
    ASSERT_TRUE(frame_->OpenProject(path));
    ASSERT_EQ(list.GetOperationCount(), 2u);
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string saved = text.str();
    const std::size_t apple = saved.find("apple|replacement:pear");
    const std::size_t kiwi = saved.find("kiwi|replacement:lime");
    const std::size_t plum = saved.find("plum|replacement:fig");
    ASSERT_NE(apple, std::string::npos) << saved;
    ASSERT_NE(kiwi, std::string::npos) << saved;
    ASSERT_NE(plum, std::string::npos) << saved;
    // Operation order kept: both pairs of the first before the second's.
    EXPECT_LT(apple, plum);
    EXPECT_LT(kiwi, plum);

    // Removing the first leaves the second; the current operation goes
    // with the operation it named.
    SelectRows(list, {1});
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread_, L"Quorvel - Replace Operation");
            if (dialog) uitest::PressButton(dialog, IDCANCEL);
        });
        Command(IDM_OPERATION_EDIT);
    }
    BatchOperation* reloadedSecond = list.GetOperation(1);
    EXPECT_NE(reloadedSecond, second);
    SelectRows(list, {1});
    list.SetFocus();
    Command(IDM_DELETE_SELECTION);
    ASSERT_EQ(list.GetOperationCount(), 1u);
    EXPECT_EQ(list.GetCurrentOperation(), nullptr);
    EXPECT_EQ(Row(0), L" Replace");
}

}  // namespace
