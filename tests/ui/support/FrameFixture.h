// A main window for a test: made, filled with its children and shown on
// the test's thread, without the spreadsheet probe.
#pragma once
#include "ui/mainframe/MainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace uitest {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends a menu command to the window, as a click on the menu does.
    void Command(UINT id);
    // The window's title.
    std::wstring Title() const;
    // The text of a cell of the file list.
    std::wstring FileCell(int row, int column);
    // Selects exactly these rows of a list.
    static void SelectRows(CListView& list, std::initializer_list<int> rows);
    // Drops the files on the window as the shell does.
    void DropFiles(std::initializer_list<std::wstring> paths);

    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace uitest
