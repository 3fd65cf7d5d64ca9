// Run and Stop from the main window against the substitute spreadsheet
// server, on real workbooks: statuses reach the list on the window's
// thread, a stop leaves statuses a later run resumes from, and closing the
// window during a run stops it.
#include "engine/StatusWords.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/support/FrameFixture.h"
#include "ui/support/UiDriver.h"

#include <atomic>
#include <fstream>
#include <filesystem>
#include <iterator>

namespace {

// Asks for a stop (as the Stop button does) once the first file is done;
// asked from the worker, so that the run cannot finish first.
class CStoppingFrame : public CMainFrame {
public:
    CStoppingFrame() : CMainFrame(false) {}
    std::atomic<bool> StopAfterFirst{false};
    std::wstring ProgressShown;  // the status bar after the first file's last refresh

    void RefreshFileStatus(std::size_t index) override {
        CMainFrame::RefreshFileStatus(index);
        if (index == 0) {
            wchar_t text[128] = L"";
            GetStatusBar().SendMessageW(SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
            ProgressShown = text;
        }
        if (StopAfterFirst && index == 0 && GetDocument().GetFile(0)->GetStatus() == StatusWords::kCompleted)
            g_runContext.StopRequest.store(RunContext::kStop);
    }
};

class RunFromWindow : public uitest::FrameTest {
protected:
    void SetUp() override {
        frame_ = std::make_unique<CStoppingFrame>();
        ASSERT_TRUE(frame_->CreateMainWindow(GetModuleHandleW(nullptr)));
        frame_->BuildChildren();
        frame_->ShowWindow(SW_SHOW);
    }

    CStoppingFrame& Frame() { return static_cast<CStoppingFrame&>(*frame_); }

    // A project of `count` copies of a small workbook and one Replace.
    std::wstring MakeProject(const std::wstring& name, int count) {
        const std::wstring folder = testsupport::ScratchDir(L"ui-run-" + name);
        std::ofstream out(std::filesystem::path(folder + L"\\" + name + L".pxl"), std::ios::binary);
        for (int index = 0; index < count; ++index) {
            const std::wstring book = testsupport::CopyFixture(L"openpyxl_replace.xlsx", folder);
            const std::wstring copy = folder + L"\\book" + std::to_wstring(index) + L".xlsx";
            std::filesystem::rename(std::filesystem::path(book), std::filesystem::path(copy));
            out << "[Files]\r\nFile:" << std::filesystem::path(copy).string()
                << "\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n";
        }
        out << "[Operation]\r\n7\r\napple|replacement:pear\r\nLookAt:2\r\nSearchOrder:1\r\nMatchCase:0\r\n"
               "ApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n";
        out.close();
        return folder + L"\\" + name + L".pxl";
    }

    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool RunToEnd() {
        Command(IDM_RUN);
        return uitest::PumpUntil([&] { return !frame_->IsRunning(); }, 120000);
    }
};

TEST_F(RunFromWindow, StatusesReachTheListAndAStoppedRunResumes) {
    ASSERT_TRUE(frame_->OpenProject(MakeProject(L"stop", 3)));
    Frame().StopAfterFirst = true;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(FileCell(0, 2), StatusWords::kCompleted);
    EXPECT_EQ(FileCell(1, 2), StatusWords::kStop);
    EXPECT_EQ(FileCell(2, 2), StatusWords::kUnprocessed);
    EXPECT_FALSE(frame_->IsSaved());
    EXPECT_TRUE(frame_->GetToolBar().SendMessageW(TB_ISBUTTONENABLED, IDM_RUN));
    EXPECT_FALSE(frame_->GetToolBar().SendMessageW(TB_ISBUTTONENABLED, IDM_STOP));
    EXPECT_EQ(Frame().ProgressShown, L"File 1 of 3");

    // The info tip of a row says what happened to the file.
    wchar_t tip[512] = L"";
    NMLVGETINFOTIPW request{};
    request.hdr = {frame_->GetFileList().GetHandle(), 0, static_cast<UINT>(LVN_GETINFOTIPW)};
    request.pszText = tip;
    request.cchTextMax = 512;
    request.iItem = 1;
    frame_->SendMessageW(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    const std::wstring tipText = tip;
    EXPECT_NE(tipText.find(L"book1.xlsx"), std::wstring::npos) << tipText;
    EXPECT_NE(tipText.find(L"Stop"), std::wstring::npos) << tipText;

    Frame().StopAfterFirst = false;
    ASSERT_TRUE(RunToEnd());
    for (int row = 0; row < 3; ++row) EXPECT_EQ(FileCell(row, 2), StatusWords::kCompleted) << row;
}

// The options kept in the project steer the window's run: results in the
// save folder under new names, a semicolon csv parsed and saved as a
// workbook there, every source left as it was.
TEST_F(RunFromWindow, TheProjectsOptionsDecideWhereResultsGoAndSourcesStayUntouched) {
    const std::wstring folder = testsupport::ScratchDir(L"ui-run-options");
    const std::wstring out = folder + L"\\results";
    std::filesystem::create_directory(std::filesystem::path(out));
    const std::wstring sources[] = {testsupport::CopyFixture(L"openpyxl_replace.xlsx", folder),
                                    testsupport::CopyFixture(L"xlsxwriter_replace.xlsx", folder),
                                    testsupport::CopyFixture(L"semicolon.csv", folder)};
    testsupport::CopyFixture(L"openpyxl_replace.xlsx", out);  // taken: Rename must not overwrite it
    const std::string taken = Bytes(out + L"\\openpyxl_replace.xlsx");
    const std::wstring project = folder + L"\\options.pxl";
    {
        std::ofstream file(std::filesystem::path(project), std::ios::binary);
        for (const std::wstring& source : sources)
            file << "[Files]\r\nFile:" << std::filesystem::path(source).string()
                 << "\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n";
        file << "[Operation]\r\n7\r\napple|replacement:pear\r\nLookAt:2\r\nSearchOrder:1\r\nMatchCase:0\r\n"
                "ApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n"
                "[Options]\r\nFolderSaveFlag:1\r\nSaveFolder:"
             << std::filesystem::path(out).string()
             << "\r\nCreateConflict:1\r\nErrorAction:0\r\nTextTab:0\r\nTextSemicolon:1\r\nDefaultFormat:50\r\n"
                "[End Options]\r\n";
    }
    std::string before[3];
    for (int i = 0; i < 3; ++i) before[i] = Bytes(sources[i]);

    ASSERT_TRUE(frame_->OpenProject(project));
    EXPECT_EQ(frame_->GetOptions().GetSaveFolder(), out);
    EXPECT_EQ(frame_->GetOptions().GetErrorAction(), CQuorvelOptions::kStopOnError);
    ASSERT_TRUE(RunToEnd());

    const std::wstring expected[] = {out + L"\\openpyxl_replace_001.xlsx", out + L"\\xlsxwriter_replace.xlsx",
                                     out + L"\\semicolon.xlsx"};
    for (int i = 0; i < 3; ++i) {
        const CBatchFile& file = *frame_->GetFileList().GetFile(static_cast<std::size_t>(i));
        EXPECT_EQ(FileCell(i, 2), StatusWords::kCompleted) << i << ": " << std::filesystem::path(file.GetNote());
        EXPECT_EQ(Bytes(sources[i]), before[i]) << i;
        ASSERT_EQ(file.GetTargetCount(), 1u) << i;
        EXPECT_EQ(*file.GetTarget(0), expected[i]);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(expected[i]))) << i;
    }
    EXPECT_EQ(Bytes(out + L"\\openpyxl_replace.xlsx"), taken);
}

TEST_F(RunFromWindow, ClosingTheWindowDuringARunStopsItAndEndsTheLoop) {
    ASSERT_TRUE(frame_->OpenProject(MakeProject(L"close", 6)));
    std::atomic<bool> answered{false};
    const DWORD uiThread = GetCurrentThreadId();
    Command(IDM_RUN);
    ASSERT_TRUE(frame_->IsRunning());
    // The list cannot change while the run reads it.
    frame_->GetFileList().AddFile(L"late.xls", L"C:\\d");
    EXPECT_EQ(frame_->GetFileList().GetFileCount(), 6u);
    {
        uitest::CDriverThread driver([&] {
            HWND box = uitest::WaitForThreadWindow(uiThread, L"Quorvel");
            if (!box) return;
            answered = true;
            uitest::PressButton(box, IDNO);
        });
        frame_->SendMessageW(WM_CLOSE);
    }
    EXPECT_FALSE(frame_->IsRunning());
    EXPECT_EQ(frame_->GetHandle(), nullptr);
    // Statuses changed, so the close asked before the window went.
    EXPECT_TRUE(answered);
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
