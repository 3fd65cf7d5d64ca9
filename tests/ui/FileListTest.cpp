// The main window's file list: adding paths, folders and dropped files,
// check marks, the reset commands, the context menu and Ctrl+A.
#include "engine/StatusWords.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/FrameFixture.h"
#include "ui/support/UiDriver.h"

#include <atomic>
#include <fstream>
#include <filesystem>

namespace {

using uitest::FrameTest;

// Creates or truncates the file with one byte, so that it exists on disk for the folder scans.
void Touch(const std::wstring& path) { std::ofstream(std::filesystem::path(path)) << "x"; }

class FileList : public FrameTest {};

TEST_F(FileList, AddsEachPathOnceFolderFilesByExtensionAndDroppedFilesOfKnownTypes) {
    CListViewFile& list = frame_->GetFileList();
    EXPECT_TRUE(list.AddFile(L"a.xls", L"C:\\data"));
    // The same name and folder is refused, but a name that differs only in case is added as a
    // second row.
    EXPECT_FALSE(list.AddFile(L"a.xls", L"C:\\data"));
    EXPECT_TRUE(list.AddFile(L"A.xls", L"C:\\data"));
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(FileCell(0, 0), L"a.xls");
    EXPECT_EQ(FileCell(0, 1), L"C:\\data");
    // A new row's third column shows the unprocessed status, and any addition marks the project
    // unsaved.
    EXPECT_EQ(FileCell(0, 2), L"Unprocessed");
    EXPECT_FALSE(frame_->IsSaved());

    frame_->ClearProject();
    const std::wstring folder = testsupport::ScratchDir(L"ui-file-list-folder");
    Touch(folder + L"\\x.XLS");
    Touch(folder + L"\\y.xls");
    Touch(folder + L"\\.z.xls");
    std::filesystem::create_directory(std::filesystem::path(folder + L"\\sub"));
    Touch(folder + L"\\sub\\w.csv");
    // In the non-recursive scan only y.xls is added: neither x.XLS with its upper-case extension
    // nor the dot-leading .z.xls is taken, and the subfolder is not entered.
    EXPECT_TRUE(list.AddFolderFiles(folder, false));
    ASSERT_EQ(list.GetFileCount(), 1u);
    EXPECT_EQ(list.GetFile(0)->GetPath(), folder + L"\\y.xls");
    // The recursive scan adds only the subfolder's file, because y.xls is already listed. A third
    // scan adds nothing and returns false.
    EXPECT_TRUE(list.AddFolderFiles(folder, true));
    ASSERT_EQ(list.GetFileCount(), 2u);
    EXPECT_EQ(list.GetFile(1)->GetPath(), folder + L"\\sub\\w.csv");
    EXPECT_FALSE(list.AddFolderFiles(folder, true));

    frame_->ClearProject();
    // Only w.csv is taken from the drop: x.XLS is left out as in the folder scan, and so is the
    // name without an extension. The folder column holds the dropped file's parent folder.
    DropFiles({folder + L"\\sub\\w.csv", folder + L"\\x.XLS", folder + L"\\noextension"});
    ASSERT_EQ(list.GetFileCount(), 1u);
    EXPECT_EQ(list.GetFile(0)->GetPath(), folder + L"\\sub\\w.csv");
    EXPECT_EQ(FileCell(0, 1), folder + L"\\sub");
}

TEST_F(FileList, CheckMarksResetsAndSelectionTouchOnlyTheirRows) {
    CListViewFile& list = frame_->GetFileList();
    for (int index = 1; index <= 6; ++index) list.AddFile(L"f" + std::to_wstring(index) + L".xls", L"C:\\d");
    // Saving first gives a saved project, so the later checks can tell which actions mark it
    // changed.
    frame_->SaveProject(testsupport::ScratchDir(L"ui-file-list-checks") + L"\\p.pxl");
    ASSERT_TRUE(frame_->IsSaved());

    // Selecting rows is not a change of the project.
    SelectRows(list, {1, 3});
    EXPECT_TRUE(frame_->IsSaved());
    // Uncheck acts only on the selected rows, so rows 1 and 3 lose their check and the others keep
    // it.
    Command(IDM_FILE_UNCHECK);
    for (std::size_t index = 0; index < 6; ++index)
        EXPECT_EQ(list.GetFile(index)->IsChecked(), index != 1 && index != 3) << index;
    // State image 1 is the unchecked box and 2 the checked one, so the control's boxes follow the
    // files' flags.
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
    EXPECT_EQ(list.GetItemState(2, LVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_FALSE(frame_->IsSaved());

    // A click on a check box reaches the file through the list's
    // notification.
    list.SetCheck(3, true);
    EXPECT_TRUE(list.GetFile(3)->IsChecked());

    list.GetFile(2)->SetStatus(L"Fail");
    list.GetFile(4)->SetStatus(L"Fail");
    list.GetFile(4)->AddTarget(L"C:\\out\\f5.xlsx");
    SelectRows(list, {4});
    // Resetting to unprocessed touches only selected row 4: its status and targets are cleared,
    // while row 2 keeps Fail.
    list.OnMenuCommand(IDM_FILE_RESET_UNPROCESSED, nullptr);
    EXPECT_EQ(FileCell(4, 2), StatusWords::kUnprocessed);
    EXPECT_EQ(list.GetFile(4)->GetTargetCount(), 0u);
    EXPECT_EQ(list.GetFile(2)->GetStatus(), L"Fail");
    SelectRows(list, {2});
    list.OnMenuCommand(IDM_FILE_RESET_COMPLETED, nullptr);
    EXPECT_EQ(FileCell(2, 2), StatusWords::kCompleted);

    // Ctrl+A selects every row; A alone nothing.
    SelectRows(list, {});
    list.SendMessageW(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    // Control is faked through this thread's keyboard state, which GetKeyState reports, and is
    // cleared right after so later tests see no key held.
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    list.SendMessageW(WM_KEYDOWN, 'A', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(list.GetSelectedCount(), 6);

    // Del removes the selection of the list that has the focus.
    SelectRows(list, {0, 5});
    list.SetFocus();
    // Rows 0 and 5 are removed, which leaves f2 to f5, and the name column follows the remaining
    // files.
    Command(IDM_DELETE_SELECTION);
    ASSERT_EQ(list.GetFileCount(), 4u);
    EXPECT_EQ(list.GetFile(0)->GetPath(), L"C:\\d\\f2.xls");
    EXPECT_EQ(list.GetFile(3)->GetPath(), L"C:\\d\\f5.xls");
    EXPECT_EQ(FileCell(3, 0), L"f5.xls");
}

TEST_F(FileList, ContextMenuGraysRowCommandsWithoutASelectionAndRunsNothingWhenDismissed) {
    CListViewFile& list = frame_->GetFileList();
    list.AddFile(L"a.xls", L"C:\\d");
    SelectRows(list, {});
    HMENU menu = list.GetContextMenu();
    ASSERT_NE(menu, nullptr);
    std::atomic<UINT> removeState{0};
    std::atomic<UINT> openState{0};
    std::atomic<UINT> resetState{0};
    std::atomic<UINT> addState{0};
    std::atomic<bool> menuSeen{false};
    // The context menu runs a modal loop on this thread. So the driver thread waits for the popup
    // (class #32768 is the system menu class), reads the item states while it is open and closes
    // it with Escape.
    uitest::CDriverThread driver([&] {
        HWND popup = uitest::WaitForWindow([] { return FindWindowW(L"#32768", nullptr); });
        menuSeen = popup != nullptr;
        removeState = GetMenuState(menu, IDM_FILE_REMOVE, MF_BYCOMMAND);
        openState = GetMenuState(menu, IDM_FILE_OPEN_FOLDER, MF_BYCOMMAND);
        resetState = GetMenuState(menu, IDM_FILE_RESET_COMPLETED, MF_BYCOMMAND);
        addState = GetMenuState(menu, IDM_FILE_ADD, MF_BYCOMMAND);
        if (popup) PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    NMITEMACTIVATE click{};
    click.hdr = {list.GetHandle(), 0, static_cast<UINT>(NM_RCLICK)};
    // An item of -1 is a right click on no row, which is why the row commands must be grayed.
    click.iItem = -1;
    click.ptAction = {40, 60};
    frame_->SendMessageW(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(menuSeen);
    EXPECT_TRUE(removeState & MF_GRAYED);
    EXPECT_TRUE(openState & MF_GRAYED);
    EXPECT_TRUE(resetState & MF_GRAYED);
    EXPECT_FALSE(addState & MF_GRAYED);
    // Dismissing the menu runs no command, so the file is still there.
    EXPECT_EQ(list.GetFileCount(), 1u);
}

}  // namespace
