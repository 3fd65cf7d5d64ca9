/*
 * Test fixture that gives each test a real main window, made on the test's own thread. SetUp
 * creates it, builds its children and shows it. TearDown throws away the window's project and
 * destroys it. The helpers use SendMessageW, so the window has handled each command or drop before
 * the helper returns. For the same reason, no message loop is needed between a helper and the
 * test's checks.
 */
#include "ui/support/FrameFixture.h"

#include "ui/support/UiDriver.h"

#include <shlobj.h>

#include <cstring>

namespace uitest {

void FrameTest::SetUp() {
    frame_ = std::make_unique<CMainFrame>(false);
    // A failed ASSERT_TRUE here ends SetUp, and gtest then skips the test body; the system error
    // code is printed with the failure.
    ASSERT_TRUE(frame_->CreateMainWindow(GetModuleHandleW(nullptr))) << "error " << GetLastError();
    frame_->BuildChildren();
    frame_->ShowWindow(SW_SHOW);
    frame_->UpdateWindow();
}

void FrameTest::TearDown() {
    if (frame_ && frame_->GetHandle()) {
        // No question at the end of a test: whatever it changed goes.
        frame_->ClearProject();
        // ClearProject runs first so that destroying the window finds nothing unsaved to ask
        // about.
        DestroyWindow(frame_->GetHandle());
    }
    frame_.reset();
    // The WM_QUIT the window posted on its way out ends no later loop.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// A notification code of 0 and an lParam of 0 make this look like a menu item rather than a
// control.
void FrameTest::Command(UINT id) { frame_->SendMessageW(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

std::wstring FrameTest::Title() const { return frame_->GetWindowTextW(); }

std::wstring FrameTest::FileCell(int row, int column) { return frame_->GetFileList().GetItemText(row, column); }

void FrameTest::SelectRows(CListView& list, std::initializer_list<int> rows) {
    // Row -1 clears the selection on every row first, so rows selected before the call do not stay
    // selected.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void FrameTest::DropFiles(std::initializer_list<std::wstring> paths) {
    std::wstring list;
    // Each path ends with its own null, and std::wstring keeps these embedded nulls in size(). For
    // example, {L"a", L"bc"} gives L"a\0bc\0" here.
    for (const std::wstring& path : paths) list.append(path).push_back(L'\0');
    // The extra null ends the list, so the example becomes 6 characters and bytes =
    // sizeof(DROPFILES) + 12.
    list.push_back(L'\0');
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    // GHND zero-fills the block, so the drop point and fNC stay zero.
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The file list starts right after the header, and fWide marks it as UTF-16.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    // The window frees the drop with DragFinish.
    frame_->SendMessageW(WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

}  // namespace uitest
