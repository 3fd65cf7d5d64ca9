// The File Exporter on a real window: a run on the worker thread fills each
// row's status and target files as it goes, a source that cannot be opened
// fails without stopping the run, and the files are written where the rows
// say; each language library holds the whole dialog.
#include "converter/DialogConverterExporter.h"
#include "resources/resource.h"
#include "support/TestPaths.h"
#include "ToolDialogDriver.h"
#include "ui/options/LanguageLibrary.h"
#include "ui/support/UiDriver.h"
#include "util/Paths.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kStatusColumn = 2;
constexpr int kTargetColumn = 3;

TEST(ExporterDialog, ExportsOnAWorkerThreadAndShowsEachRowsStatusAndFiles) {
    const std::wstring folder = testsupport::ScratchDir(L"exporter-dialog");
    testsupport::CopyFixture(L"openpyxl_empty_sheet.xlsx", folder);
    const std::wstring out = JoinPath(folder, L"out");
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr));

    CDialogConverterExporter exporter(nullptr);
    struct Seen {
        std::wstring status[2], targets[2];
        bool exportEnabledAfter = false, finished = false;
    } seen;
    const bool shown = DriveToolDialog(exporter, L"File Exporter", [&](HWND dialog) {
        exporter.GetFileList().AddFile(L"openpyxl_empty_sheet.xlsx", folder);
        exporter.GetFileList().AddFile(L"missing.xlsx", folder);
        HWND list = GetDlgItem(dialog, IDC_EXPORTER_FILES);
        HWND combo = GetDlgItem(dialog, IDC_EXPORTER_FORMAT);
        SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(L"CSV(Comma delimited) (*.csv)"));
        SendMessageW(GetDlgItem(dialog, IDC_EXPORTER_SAVE_FOLDER), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(out.c_str()));
        SendMessageW(GetDlgItem(dialog, IDC_EXPORTER_OVERWRITE), BM_CLICK, 0, 0);

        // Stop while a run is on is the importer dialog test's: they share the run.
        uitest::PressButton(dialog, IDC_EXPORTER_EXPORT);
        // The run is over when the last row has its final status and the
        // buttons are back.
        seen.finished = uitest::WaitForWindow(
                            [&]() -> HWND {
                                const bool done = uitest::ListItemText(list, 1, kStatusColumn) == L"Fail" &&
                                                  IsWindowEnabled(GetDlgItem(dialog, IDC_EXPORTER_EXPORT));
                                return done ? dialog : nullptr;
                            },
                            60000) != nullptr;
        seen.exportEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, IDC_EXPORTER_EXPORT)) != FALSE;
        for (int row = 0; row < 2; ++row) {
            seen.status[row] = uitest::ListItemText(list, row, kStatusColumn);
            seen.targets[row] = uitest::ListItemText(list, row, kTargetColumn);
        }
        SavePicture(dialog, L"exporter-dialog");
    });
    EXPECT_TRUE(shown);

    const std::wstring bookFolder = JoinPath(out, L"openpyxl_empty_sheet");
    const std::wstring start = JoinPath(bookFolder, L"openpyxl_empty_sheet_Start.csv");
    const std::wstring end = JoinPath(bookFolder, L"openpyxl_empty_sheet_End.csv");
    EXPECT_TRUE(seen.finished);
    EXPECT_TRUE(seen.exportEnabledAfter);
    EXPECT_EQ(seen.status[0], L"Completed");
    EXPECT_EQ(seen.targets[0], start + L"; " + end + L"; ");
    EXPECT_EQ(seen.status[1], L"Fail");
    EXPECT_EQ(seen.targets[1], L"");
    std::ifstream csv{std::filesystem::path(start), std::ios::binary};
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(csv), {}), "Header\r\n1\r\n2\r\n");
    EXPECT_TRUE(FileExists(end));
}

TEST(ExporterDialog, EachLanguageLibraryHoldsTheDialog) {
    struct Case {
        UiLanguage language;
        const wchar_t* caption;
        const wchar_t* picture;
    };
    for (const Case& c : {Case{UiLanguage::French, L"Exportateur de fichiers", L"exporter-dialog-fr"},
                          Case{UiLanguage::ChineseSimplified, L"\u6587\u4ef6\u5bfc\u51fa\u5668",
                               L"exporter-dialog-zh"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.caption)));
        ASSERT_TRUE(SwitchLanguage(c.language));
        CDialogConverterExporter exporter(nullptr);
        EXPECT_TRUE(DriveToolDialog(exporter, c.caption, [&](HWND dialog) { SavePicture(dialog, c.picture); }));
    }
    SwitchLanguage(UiLanguage::English);
}

}  // namespace
