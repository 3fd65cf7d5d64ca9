// The File Importer on a real window: a missing save folder is refused with
// its message, a run on the worker thread shows each row's status as it goes
// and Stop ends it after the file in hand, the text options follow the
// chosen layout, a second run takes only the rows not finished, and each
// language library holds the whole dialog.
#include "automation/ExcelIdentity.h"
#include "converter/DialogConverterImporter.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ui/options/LanguageLibrary.h"
#include "ui/support/UiDriver.h"
#include "util/Paths.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kStatusColumn = 2;
constexpr int kTargetColumn = 3;

// The 20,000 rows of the big fixture, `copies` times over, as one .csv file.
void WriteBigCsv(const std::wstring& path, int copies) {
    std::ifstream in{std::filesystem::path(testsupport::FixturePath(L"lo_src\\BigData.csv")), std::ios::binary};
    const std::string rows{std::istreambuf_iterator<char>(in), {}};
    std::ofstream out{std::filesystem::path(path), std::ios::binary};
    for (int copy = 0; copy < copies; ++copy) out << rows;
}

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
    // The big file keeps the worker busy for well over a second, long
    // enough for Stop to land while it is in hand.
    WriteBigCsv(JoinPath(folder, L"big.csv"), 3);
    testsupport::CopyFixture(L"fixed.txt", folder);
    testsupport::CopyFixture(L"tab.txt", folder);
    const std::wstring out = JoinPath(folder, L"out");
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr));

    const DWORD uiThread = GetCurrentThreadId();
    CDialogConverterImporter importer(nullptr);
    struct Seen {
        std::wstring missingFolderText, missingFolderRows;
        bool stopEnabledWhileRunning = false, firstRunEnded = false, secondRunEnded = false;
        std::vector<std::wstring> afterStop, afterSecond, targets;
        bool widthsEnabledForFixed = false, tabEnabledForFixed = true, thirdRunStarted = false;
    } seen;
    {
        uitest::CDriverThread driver([&] {
            HWND dialog = uitest::WaitForThreadWindow(uiThread, L"File Importer");
            if (!dialog) return;
            for (const wchar_t* name : {L"big.csv", L"fixed.txt", L"tab.txt", L"missing.txt"})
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

            // Stop while the big file is in hand: the run ends after it.
            uitest::SetText(dialog, IDC_IMPORTER_SAVE_FOLDER, out);
            uitest::PressButton(dialog, IDC_IMPORTER_IMPORT);
            uitest::WaitForWindow([&]() -> HWND {
                return uitest::ListItemText(list, 0, kStatusColumn) == L"Processing" ? dialog : nullptr;
            });
            seen.stopEnabledWhileRunning = uitest::IsEnabled(dialog, IDC_IMPORTER_STOP);
            uitest::PressButton(dialog, IDC_IMPORTER_STOP);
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
            uitest::PressButton(dialog, IDCANCEL);
            uitest::WaitForWindowGone(dialog);
        });
        importer.DoModal();
    }

    EXPECT_EQ(seen.missingFolderText, L"Save folder doesn't exist, please input again");
    EXPECT_EQ(seen.missingFolderRows, L"Unprocessed");
    EXPECT_TRUE(seen.stopEnabledWhileRunning);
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
    EXPECT_TRUE(FileExists(JoinPath(out, L"big.xlsx")));
    EXPECT_TRUE(FileExists(JoinPath(out, L"fixed.xlsx")));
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
        const DWORD uiThread = GetCurrentThreadId();
        CDialogConverterImporter importer(nullptr);
        std::wstring noQualifier;
        bool found = false;
        {
            uitest::CDriverThread driver([&] {
                HWND dialog = uitest::WaitForThreadWindow(uiThread, c.caption);
                if (!dialog) return;
                found = true;
                wchar_t text[64] = L"";
                SendDlgItemMessageW(dialog, IDC_IMPORTER_QUALIFIER, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
                noQualifier = text;
                SavePicture(dialog, c.picture);
                uitest::PressButton(dialog, IDCANCEL);
                uitest::WaitForWindowGone(dialog);
            });
            importer.DoModal();
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(noQualifier, c.noQualifier);
    }
}

}  // namespace
