// The File Importer on a real window: a missing save folder is refused with
// its message, a run on the worker thread shows each row's status as it goes
// and Stop ends it after the file in hand, closing the window during a run
// closes it after that file with the keyboard kept on a live button, the
// text options follow the chosen layout, a second run takes only the rows
// not finished, and each language library holds the whole dialog.
#include "automation/ExcelIdentity.h"
#include "converter/DialogConverterImporter.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ToolDialogDriver.h"
#include "ui/options/LanguageLibrary.h"
#include "ui/support/UiDriver.h"
#include "util/Paths.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStatusColumn = 2;
constexpr int kTargetColumn = 3;

// The File Importer whose files each wait at a gate the test opens, so that
// a press lands while the first file is in hand however quick its import
// is.
class CGatedImporter : public CDialogConverterImporter {
public:
    CGatedImporter()
        : CDialogConverterImporter(nullptr), gate_(CreateEventW(nullptr, TRUE, FALSE, nullptr), &CloseHandle) {}
    ~CGatedImporter() override { Open(); }
    void Open() { SetEvent(gate_.get()); }

    // Ends the dialog at once, run or no run, as a window can be taken away
    // from under it.
    static constexpr UINT kEndAtOnce = WM_APP + 90;

protected:
    INT_PTR OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kEndAtOnce) return CDialogConverterImporter::OnOtherMessage(message, wParam, lParam);
        EndModal(IDABORT);
        return 1;
    }

    bool PrepareRun(CConverterRun::FileWork& work) override {
        if (!CDialogConverterImporter::PrepareRun(work)) return false;
        work = [this, import = std::move(work)](CVexApplication& application, const std::wstring& source) {
            // A test that fails before it opens the gate must still end.
            WaitForSingleObject(gate_.get(), kGateTimeoutMs);
            return import(application, source);
        };
        return true;
    }

private:
    static constexpr DWORD kGateTimeoutMs = 60000;
    std::unique_ptr<void, decltype(&CloseHandle)> gate_;
};

// Waits until the run is over: Import is enabled again and Stop is not.
bool WaitForRunEnd(HWND dialog) {
    return uitest::WaitForWindow(
               [&]() -> HWND {
                   const bool idle = uitest::IsEnabled(dialog, IDC_IMPORTER_IMPORT) &&
                                     !uitest::IsEnabled(dialog, IDC_IMPORTER_STOP);
                   return idle ? dialog : nullptr;
               },
               120000) != nullptr;
}

// Waits until the first row's file is in hand.
void WaitForProcessing(HWND list, HWND dialog) {
    uitest::WaitForWindow(
        [&]() -> HWND { return uitest::ListItemText(list, 0, kStatusColumn) == L"Processing" ? dialog : nullptr; });
}

// The status of each row, as the dialog's list holds them.
std::vector<std::wstring> Statuses(CDialogConverterImporter& importer) {
    std::vector<std::wstring> statuses;
    CListViewFile& files = importer.GetFileList();
    for (std::size_t row = 0; row < files.GetFileCount(); ++row) statuses.push_back(files.GetFile(row)->GetStatus());
    return statuses;
}

class ImporterDialog : public ::testing::Test {
protected:
    // A spreadsheet of version 16 lists all four workbook formats.
    void SetUp() override { StoreExcelIdentity(16, 0, L""); }
    void TearDown() override {
        StoreExcelIdentity(0, 0, L"");
        SwitchLanguage(UiLanguage::English);
    }
};

TEST_F(ImporterDialog, ImportsOnAWorkerThreadThatStopsBetweenFiles) {
    const std::wstring folder = testsupport::ScratchDir(L"importer-dialog");
    testsupport::CopyFixture(L"comma.csv", folder);
    testsupport::CopyFixture(L"fixed.txt", folder);
    testsupport::CopyFixture(L"tab.txt", folder);
    const std::wstring out = JoinPath(folder, L"out");
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr));

    const DWORD uiThread = GetCurrentThreadId();
    CGatedImporter importer;
    struct Seen {
        std::wstring missingFolderText, missingFolderRows, heldAfterStop;
        bool stopEnabledWhileRunning = false, addEnabledWhileRunning = true, firstRunEnded = false;
        bool secondRunEnded = false;
        int rowsWhileRunning = 0;
        std::vector<std::wstring> afterStop, afterSecond, targets;
        bool widthsEnabledForFixed = false, tabEnabledForFixed = true, thirdRunStarted = false;
    } seen;
    const bool shown = DriveToolDialog(importer, L"File Importer", [&](HWND dialog) {
        for (const wchar_t* name : {L"comma.csv", L"fixed.txt", L"tab.txt", L"missing.txt"})
            importer.GetFileList().AddFile(name, folder);
        HWND list = GetDlgItem(dialog, IDC_IMPORTER_FILES);
        auto statuses = [&] {
            std::vector<std::wstring> texts;
            for (int row = 0; row < 4; ++row) texts.push_back(uitest::ListItemText(list, row, kStatusColumn));
            return texts;
        };
        SendMessageW(GetDlgItem(dialog, IDC_IMPORTER_FORMAT), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(L"Excel Workbook(*.xlsx)"));

        // A save folder that does not exist: the message, and no run.
        uitest::SetText(dialog, IDC_IMPORTER_SAVE_FOLDER, JoinPath(folder, L"nowhere") + L"\\");
        PostMessageW(dialog, WM_COMMAND, IDC_IMPORTER_IMPORT, 0);
        if (HWND box = uitest::WaitForThreadWindow(uiThread, L"Input error")) {
            seen.missingFolderText = uitest::MessageBoxText(box);
            uitest::PressButton(box, IDOK);
            uitest::WaitForWindowGone(box);
        }
        seen.missingFolderRows = uitest::ListItemText(list, 0, kStatusColumn);

        // Stop while the first file is held: the run ends after it.
        uitest::SetText(dialog, IDC_IMPORTER_SAVE_FOLDER, out);
        uitest::PressButton(dialog, IDC_IMPORTER_IMPORT);
        WaitForProcessing(list, dialog);
        seen.stopEnabledWhileRunning = uitest::IsEnabled(dialog, IDC_IMPORTER_STOP);
        // The rows stay as they are while the worker reports on them by row:
        // Add and Remove are disabled, and a Remove that comes anyway does nothing.
        seen.addEnabledWhileRunning = uitest::IsEnabled(dialog, IDC_IMPORTER_ADD);
        LVITEMW selected{};
        selected.stateMask = LVIS_SELECTED;
        selected.state = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&selected));
        SendMessageW(dialog, WM_COMMAND, IDC_IMPORTER_REMOVE, 0);
        seen.rowsWhileRunning = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        // A click returns once Stop has been taken.
        uitest::Click(dialog, IDC_IMPORTER_STOP);
        seen.heldAfterStop = uitest::ListItemText(list, 0, kStatusColumn);
        importer.Open();
        seen.firstRunEnded = WaitForRunEnd(dialog);
        seen.afterStop = statuses();

        // Fixed width for the rest: the widths replace the delimiters.
        uitest::Click(dialog, IDC_IMPORTER_FIXED_WIDTH);
        seen.widthsEnabledForFixed = uitest::IsEnabled(dialog, IDC_IMPORTER_WIDTHS);
        seen.tabEnabledForFixed = uitest::IsEnabled(dialog, IDC_IMPORTER_TAB);
        uitest::SetText(dialog, IDC_IMPORTER_WIDTHS, L"3;-2;5;1");
        // A click returns once the run has started.
        uitest::Click(dialog, IDC_IMPORTER_IMPORT);
        seen.secondRunEnded = WaitForRunEnd(dialog);
        seen.afterSecond = statuses();
        for (int row = 0; row < 4; ++row) seen.targets.push_back(uitest::ListItemText(list, row, kTargetColumn));
        SavePicture(dialog, L"importer-dialog");

        // Nothing is left: every row is finished, the failed one too.
        uitest::Click(dialog, IDC_IMPORTER_IMPORT);
        seen.thirdRunStarted = uitest::IsEnabled(dialog, IDC_IMPORTER_STOP);
    });
    EXPECT_TRUE(shown);

    EXPECT_EQ(seen.missingFolderText, L"Save folder doesn't exist, please input again");
    EXPECT_EQ(seen.missingFolderRows, L"Unprocessed");
    EXPECT_TRUE(seen.stopEnabledWhileRunning);
    EXPECT_FALSE(seen.addEnabledWhileRunning);
    EXPECT_EQ(seen.rowsWhileRunning, 4);
    EXPECT_EQ(seen.heldAfterStop, L"Processing");
    EXPECT_TRUE(seen.firstRunEnded);
    EXPECT_EQ(seen.afterStop,
              (std::vector<std::wstring>{L"Completed", L"Unprocessed", L"Unprocessed", L"Unprocessed"}));
    EXPECT_TRUE(seen.widthsEnabledForFixed);
    EXPECT_FALSE(seen.tabEnabledForFixed);
    EXPECT_TRUE(seen.secondRunEnded);
    EXPECT_EQ(seen.afterSecond, (std::vector<std::wstring>{L"Completed", L"Completed", L"Completed", L"Fail"}));
    // The second run empties the first one's targets; the rows it imported
    // show their files.
    EXPECT_EQ(seen.targets, (std::vector<std::wstring>{L"", JoinPath(out, L"fixed.xlsx"),
                                                       JoinPath(out, L"tab.xlsx"), L""}));
    EXPECT_FALSE(seen.thirdRunStarted);
    EXPECT_TRUE(FileExists(JoinPath(out, L"comma.xlsx")));
    EXPECT_TRUE(FileExists(JoinPath(out, L"fixed.xlsx")));
}

TEST_F(ImporterDialog, ClosingDuringARunClosesAfterTheFileInHand) {
    const std::wstring folder = testsupport::ScratchDir(L"importer-dialog-close");
    testsupport::CopyFixture(L"tab.txt", folder);
    testsupport::CopyFixture(L"comma.csv", folder);

    const DWORD uiThread = GetCurrentThreadId();
    CGatedImporter importer;
    bool openWhileHeld = false, stopFocused = false, closed = false;
    const bool shown = DriveToolDialog(importer, L"File Importer", [&](HWND dialog) {
        for (const wchar_t* name : {L"tab.txt", L"comma.csv"}) importer.GetFileList().AddFile(name, folder);
        // Import disabled by the run hands the keyboard on to Stop.
        HWND import = GetDlgItem(dialog, IDC_IMPORTER_IMPORT);
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(import), TRUE);
        PostMessageW(dialog, WM_COMMAND, IDC_IMPORTER_IMPORT, 0);
        WaitForProcessing(GetDlgItem(dialog, IDC_IMPORTER_FILES), dialog);
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        stopFocused =
            GetGUIThreadInfo(uiThread, &focus) && focus.hwndFocus == GetDlgItem(dialog, IDC_IMPORTER_STOP);
        // Escape (or Exit, or Alt+F4) while the first file is held.
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        openWhileHeld = IsWindowVisible(dialog) != FALSE;
        importer.Open();
        closed = uitest::WaitForWindowGone(dialog, 60000);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(openWhileHeld);
    EXPECT_TRUE(stopFocused);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Statuses(importer), (std::vector<std::wstring>{L"Completed", L"Unprocessed"}));
    EXPECT_TRUE(FileExists(JoinPath(folder, L"tab.xls")));
    EXPECT_FALSE(FileExists(JoinPath(folder, L"comma.xls")));

    // A window taken away while a file is held: its going waits for that
    // file, and nothing more is written.
    CGatedImporter ended;
    const bool endedShown = DriveToolDialog(ended, L"File Importer", [&](HWND dialog) {
        for (const wchar_t* name : {L"tab.txt", L"comma.csv"}) ended.GetFileList().AddFile(name, folder);
        uitest::SetText(dialog, IDC_IMPORTER_SAVE_FOLDER, folder);
        PostMessageW(dialog, WM_COMMAND, IDC_IMPORTER_IMPORT, 0);
        WaitForProcessing(GetDlgItem(dialog, IDC_IMPORTER_FILES), dialog);
        SendMessageW(dialog, CGatedImporter::kEndAtOnce, 0, 0);
        ended.Open();
        closed = uitest::WaitForWindowGone(dialog, 60000);
    });
    EXPECT_TRUE(endedShown);
    EXPECT_TRUE(closed);
    const std::vector<std::wstring> endedStatuses = Statuses(ended);
    ASSERT_EQ(endedStatuses.size(), 2u);
    EXPECT_EQ(endedStatuses[1], L"Unprocessed");
    EXPECT_TRUE(FileExists(JoinPath(folder, L"tab_001.xls")));
    EXPECT_FALSE(FileExists(JoinPath(folder, L"comma.xls")));
}

TEST_F(ImporterDialog, EachLanguageLibraryHoldsTheDialogAndItsTexts) {
    struct Case {
        UiLanguage language;
        const wchar_t* caption;
        const wchar_t* noQualifier;
        const wchar_t* picture;
    };
    for (const Case& c : {Case{UiLanguage::French, L"Importateur de fichiers", L"{aucun}", L"importer-dialog-fr"},
                          Case{UiLanguage::ChineseSimplified, L"\u6587\u4ef6\u5bfc\u5165\u5668", L"{\u65e0}",
                               L"importer-dialog-zh"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.caption)));
        ASSERT_TRUE(SwitchLanguage(c.language));
        CDialogConverterImporter importer(nullptr);
        std::wstring noQualifier;
        const bool shown = DriveToolDialog(importer, c.caption, [&](HWND dialog) {
            wchar_t text[64] = L"";
            SendDlgItemMessageW(dialog, IDC_IMPORTER_QUALIFIER, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
            noQualifier = text;
            SavePicture(dialog, c.picture);
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(noQualifier, c.noQualifier);
    }
}

}  // namespace
