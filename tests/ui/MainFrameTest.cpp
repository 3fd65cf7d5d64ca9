// The main window: layout, bars, the converter tools, the project's saved
// flag and title, and the unsaved-changes question on each of its paths.
#include "engine/ProjectDocument.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/FrameFixture.h"
#include "ui/support/UiDriver.h"

#include <atomic>
#include <fstream>
#include <filesystem>
#include <sstream>

namespace {

using uitest::FrameTest;

// Fixture that adds layout, question-box and project-file helpers to the shared frame fixture, for
// tests of the main window's own behaviour.
class MainFrame : public FrameTest {
protected:
    RECT ChildRect(HWND child) {
        RECT rect{};
        GetWindowRect(child, &rect);
        // GetWindowRect gives screen coordinates; mapping the RECT as two POINTs (top-left,
        // bottom-right) converts it to the frame's client coordinates, which the layout checks
        // compare with the work area.
        MapWindowPoints(HWND_DESKTOP, frame_->GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Answers the next question box of the window's thread with the button;
    // returns its text.
    std::wstring AnswerQuestion(int button) {
        HWND box = uitest::WaitForThreadWindow(uiThread_, L"Quorvel");
        // Returning a marker text instead of failing lets the caller's EXPECT show that no box
        // appeared, rather than leaving the driver thread stuck on a null window.
        if (!box) return L"<no question>";
        const std::wstring text = uitest::MessageBoxText(box);
        uitest::PressButton(box, button);
        uitest::WaitForWindowGone(box);
        return text;
    }

    // Writes a one-entry project file into its own scratch folder and returns its path; the entry
    // is already marked Completed and checked.
    std::wstring WriteProject(const std::wstring& name, const std::wstring& file) {
        const std::wstring path = testsupport::ScratchDir(L"ui-frame-" + name) + L"\\" + name + L".pxl";
        std::ofstream out(std::filesystem::path(path), std::ios::binary);
        // Sections and keys are separated by CRLF, the same layout SaveProject is checked to
        // produce below.
        out << "[Files]\r\nFile:" << std::filesystem::path(file).string() << "\r\nStatus:Completed\r\nChecked:1\r\n"
            << "[End Files]\r\n";
        return path;
    }

    // Taken when the fixture is built on the test thread, which also owns the frame; driver
    // threads use it to find windows of that thread only.
    const DWORD uiThread_ = GetCurrentThreadId();
};

TEST_F(MainFrame, ListsShareTheWorkAreaAndFollowTheBars) {
    RECT client{};
    frame_->GetClientRect(&client);
    // Resending WM_SIZE with the current client size forces a fresh layout before the rectangles
    // are read.
    frame_->SendMessageW(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    RECT area = frame_->GetWorkArea();
    // The file list gets the left half and the operation list starts two pixels past it; e.g. a
    // work area from 0 to 800 gives split 400, files ending at 400 and operations starting at 402.
    const int split = (area.right - area.left) / 2;
    RECT files = ChildRect(frame_->GetFileList().GetHandle());
    RECT operations = ChildRect(frame_->GetOperationList().GetHandle());
    EXPECT_EQ(files.left, area.left);
    EXPECT_EQ(files.right, split);
    // Both lists start 35 pixels below the work area's top and are 36 pixels shorter than it, so
    // one pixel is left below them.
    EXPECT_EQ(files.top, area.top + 35);
    EXPECT_EQ(files.bottom - files.top, area.bottom - area.top - 36);
    EXPECT_EQ(operations.left, split + 2);
    EXPECT_EQ(operations.bottom - operations.top, area.bottom - area.top - 36);
    EXPECT_GT(area.top, 0);  // below the tool bar

    // Without the tool bar both lists move up at once.
    Command(IDM_VIEW_TOOLBAR);
    EXPECT_FALSE(frame_->GetToolBar().IsWindowVisible());
    // Hiding the tool bar must also clear its menu check mark.
    EXPECT_EQ(GetMenuState(frame_->GetMenu(), IDM_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    area = frame_->GetWorkArea();
    EXPECT_EQ(area.top, 0);
    // With the work area now at the client top, the 35-pixel offset is measured from 0.
    EXPECT_EQ(ChildRect(frame_->GetFileList().GetHandle()).top, 35);
    EXPECT_EQ(ChildRect(frame_->GetOperationList().GetHandle()).top, 35);
    // Toggling again restores the tool bar so the remaining checks see the normal layout.
    Command(IDM_VIEW_TOOLBAR);
    EXPECT_TRUE(frame_->GetToolBar().IsWindowVisible());

    // The status bar's two parts share its width.
    const std::vector<int> parts = frame_->GetStatusBar().GetParts(20);
    ASSERT_EQ(parts.size(), 2u);
    // With a client width of 1000, the parts end at 500 and 1000.
    EXPECT_EQ(parts[0], client.right / 2);
    EXPECT_EQ(parts[1], client.right);
    // Nine tool bar entries, Stop disabled.
    EXPECT_EQ(frame_->GetToolBar().SendMessageW(TB_BUTTONCOUNT), 9);
    EXPECT_FALSE(frame_->GetToolBar().SendMessageW(TB_ISBUTTONENABLED, IDM_STOP));
    EXPECT_TRUE(frame_->GetToolBar().SendMessageW(TB_ISBUTTONENABLED, IDM_RUN));

    // A button's tip is the string of its command; other tips are not
    // answered.
    NMTTDISPINFOW tip{};
    // The notification is sent as if from the tool bar's own tooltip control, with the command as
    // its id; only that sender gets the command's string.
    tip.hdr = {reinterpret_cast<HWND>(frame_->GetToolBar().SendMessageW(TB_GETTOOLTIPS)), IDM_STOP,
               static_cast<UINT>(TTN_GETDISPINFOW)};
    frame_->SendMessageW(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip.lpszText, nullptr);
    EXPECT_STREQ(tip.lpszText, L"Stop current running project");
    NMTTDISPINFOW other{};
    // Same command id from another window: the frame leaves lpszText untouched, so it stays null.
    other.hdr = {frame_->GetHandle(), IDM_STOP, static_cast<UINT>(TTN_GETDISPINFOW)};
    frame_->SendMessageW(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(other.lpszText, nullptr);
}

TEST_F(MainFrame, TheConverterMenuOpensBothTools) {
    struct Tool {
        UINT command;
        const wchar_t* title;
    };
    // Both converter commands are run the same way; the trace names the tool in any failure.
    for (const Tool& tool : {Tool{IDM_FILE_IMPORTER, L"File Importer"}, Tool{IDM_FILE_EXPORTER, L"File Exporter"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(tool.title)));
        // The command must be enabled, or the menu would never send it.
        EXPECT_EQ(GetMenuState(frame_->GetMenu(), tool.command, MF_BYCOMMAND) & MF_GRAYED, 0u);
        bool opened = false;
        {
            // The driver is started before Command because the tool's dialog is modal and Command
            // does not return until the driver cancels it.
            uitest::CDriverThread driver([&] {
                HWND dialog = uitest::WaitForThreadWindow(uiThread_, tool.title);
                if (!dialog) return;
                opened = true;
                uitest::PressButton(dialog, IDCANCEL);
                uitest::WaitForWindowGone(dialog);
            });
            Command(tool.command);
        }
        EXPECT_TRUE(opened);
    }
}

TEST_F(MainFrame, SavedFlagAndTitleFollowTheProject) {
    // A new frame shows the default project name and counts as saved.
    EXPECT_EQ(Title(), L"Quorvel - Untitle.pxl");
    EXPECT_TRUE(frame_->IsSaved());
    frame_->GetFileList().AddFile(L"a.xls", L"C:\\d");
    EXPECT_FALSE(frame_->IsSaved());

    const std::wstring folder = testsupport::ScratchDir(L"ui-frame-saved");
    const std::wstring path = folder + L"\\first.pxl";
    ASSERT_TRUE(frame_->SaveProject(path));
    EXPECT_TRUE(frame_->IsSaved());
    {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The entry, then the options the project is run with.
        EXPECT_TRUE(text.str().starts_with(
            "[Files]\r\nFile:C:\\d\\a.xls\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n[Options]\r\n"))
            << text.str();
    }

    // New on a saved project asks nothing.
    Command(IDM_PROJECT_NEW);
    // No driver thread is running, so this relies on New asking nothing when the project is saved.
    EXPECT_EQ(frame_->GetFileList().GetFileCount(), 0u);
    EXPECT_EQ(Title(), L"Quorvel - Untitle.pxl");

    ASSERT_TRUE(frame_->OpenProject(path));
    // Opening takes the title from the project's file name.
    EXPECT_EQ(Title(), L"Quorvel - first.pxl");
    EXPECT_TRUE(frame_->IsSaved());
    ASSERT_EQ(frame_->GetFileList().GetFileCount(), 1u);
    EXPECT_EQ(FileCell(0, 0), L"a.xls");

    // Save writes a titled project without a dialog.
    frame_->GetFileList().AddFile(L"b.xls", L"C:\\d");
    // No driver runs here either: a project that already has a path is saved in place.
    Command(IDM_PROJECT_SAVE);
    EXPECT_TRUE(frame_->IsSaved());
    EXPECT_EQ(Title(), L"Quorvel - first.pxl");
}

TEST_F(MainFrame, UnsavedChangesAreNeverDroppedWithoutAsking) {
    const std::wstring project = WriteProject(L"question", L"C:\\d\\a.xls");
    ASSERT_TRUE(frame_->OpenProject(project));
    // Adding a second entry after the open makes the project unsaved.
    frame_->GetFileList().AddFile(L"b.xls", L"C:\\d");

    // New: Cancel keeps everything; No drops the change.
    std::wstring asked;
    {
        uitest::CDriverThread driver([&] { asked = AnswerQuestion(IDCANCEL); });
        Command(IDM_PROJECT_NEW);
    }
    // The question names the project's file, not its full path.
    EXPECT_EQ(asked, L"Save changes to question.pxl?");
    EXPECT_EQ(frame_->GetFileList().GetFileCount(), 2u);
    EXPECT_FALSE(frame_->IsSaved());

    // Open: Yes saves first, then the open dialog comes (cancelled here).
    std::wstring openTitle;
    {
        // The question comes first and the Open dialog only after it, so one driver answers both
        // in that order.
        uitest::CDriverThread driver([&] {
            asked = AnswerQuestion(IDYES);
            HWND dialog = uitest::WaitForThreadWindow(uiThread_, L"Open");
            if (!dialog) return;
            openTitle = uitest::WindowText(dialog);
            uitest::PressButton(dialog, IDCANCEL);
        });
        Command(IDM_PROJECT_OPEN);
    }
    EXPECT_EQ(openTitle, L"Open");
    // Yes saved the project even though the Open dialog was then cancelled; the list is unchanged.
    EXPECT_TRUE(frame_->IsSaved());
    EXPECT_EQ(frame_->GetFileList().GetFileCount(), 2u);
    {
        std::ifstream in(std::filesystem::path(project), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("File:C:\\d\\b.xls"), std::string::npos);
    }

    // Exit and closing the window: Cancel keeps the window, No closes it.
    frame_->GetFileList().AddFile(L"c.xls", L"C:\\d");
    {
        uitest::CDriverThread driver([&] { asked = AnswerQuestion(IDCANCEL); });
        Command(IDM_PROJECT_EXIT);
    }
    // Cancel on Exit keeps the window.
    EXPECT_TRUE(frame_->IsWindow());
    {
        uitest::CDriverThread driver([&] { asked = AnswerQuestion(IDCANCEL); });
        frame_->SendMessageW(WM_CLOSE);
    }
    EXPECT_TRUE(frame_->IsWindow());
    // Only the last answer is kept in asked, so this checks the WM_CLOSE question.
    EXPECT_EQ(asked, L"Save changes to question.pxl?");
    {
        // No closes the window without saving the third entry.
        uitest::CDriverThread driver([&] { asked = AnswerQuestion(IDNO); });
        frame_->SendMessageW(WM_CLOSE);
    }
    EXPECT_EQ(frame_->GetHandle(), nullptr);
    MSG quit{};
    // Destroying the main window posts WM_QUIT to this thread; removing it keeps it out of later
    // message pumping.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
