// Exports one workbook in one of the File Exporter's formats through a
// running spreadsheet application: the whole workbook into one file, or one
// file per non-empty worksheet into a new folder named after the workbook.
#pragma once
#include "converter/ExportFormats.h"

#include <string>
#include <vector>

class CVexApplication;

enum class ExportConflict { Rename, Overwrite };

struct ExportResult {
    bool Completed = false;
    std::vector<std::wstring> Targets;  // the files saved (or being saved) to
    std::wstring FileListText;          // for sheets: every file followed by "; "
    std::wstring ErrorText;             // one line per failure, naming what and where
};

// saveFolder empty: beside the source. Nothing is ever written over the
// source itself, and a failed save or export is a failure.
ExportResult ExportWorkbookFile(CVexApplication& application, const std::wstring& source, std::wstring saveFolder,
                                const ExportFormat& format, ExportConflict conflict);
