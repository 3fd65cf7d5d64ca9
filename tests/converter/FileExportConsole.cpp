// The File Exporter's export of workbooks from the command line, for tests
// that read what it writes with other programs:
//   file_export_console "FORMAT TEXT" SAVE_FOLDER FILE...
// FORMAT TEXT is an entry of the exporter's list; each file is exported with
// the Overwrite rule and reported on one line, "Completed TARGET" or
// "Fail ERROR". The exit code is the number of files that failed.
#include "automation/VexApplication.h"
#include "converter/ExportFormats.h"
#include "converter/FileExport.h"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: file_export_console \"FORMAT TEXT\" SAVE_FOLDER FILE...\n");
        return 255;
    }
    const ExportFormat* format = nullptr;
    for (const ExportFormat* listed : ListedExportFormats(14, true))
        if (std::wstring(argv[1]) == listed->Text) format = listed;
    if (!format) {
        std::fwprintf(stderr, L"no export format \"%ls\"\n", argv[1]);
        return 255;
    }
    if (FAILED(CoInitialize(nullptr))) return 255;
    int failures = 0;
    {
        CVexApplication application;
        if (!application.IsValid()) {
            std::fwprintf(stderr, L"the spreadsheet application cannot be started\n");
            CoUninitialize();
            return 255;
        }
        for (int i = 3; i < argc; ++i) {
            const ExportResult result = ExportWorkbookFile(application, argv[i], argv[2], *format,
                                                           ExportConflict::Overwrite);
            if (result.Completed) {
                std::wprintf(L"Completed %ls\n", result.Targets.empty() ? L"" : result.Targets.front().c_str());
            } else {
                ++failures;
                std::wprintf(L"Fail %ls\n", result.ErrorText.c_str());
            }
            std::fflush(stdout);
        }
        application.Quit();
    }
    CoUninitialize();
    return failures;
}
