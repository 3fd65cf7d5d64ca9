// The File Exporter's export of workbooks from the command line, for tests
// that read what it writes with other programs:
//   file_export_console "FORMAT TEXT" SAVE_FOLDER FILE...
// FORMAT TEXT is an entry of the exporter's list; each file is exported with
// the Overwrite rule and reported on one line, "Completed TARGET" or
// "Fail ERROR". The exit code is the number of files that failed.
#include "ConverterConsole.h"
#include "converter/ExportFormats.h"
#include "converter/FileExport.h"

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
    const std::wstring saveFolder = argv[2];
    return RunEachArgument({argv + 3, argv + argc}, [&](CVexApplication& application, const std::wstring& file) {
        return ExportWorkbookFile(application, file, saveFolder, *format, SaveConflict::Overwrite);
    });
}
