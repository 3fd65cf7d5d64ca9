// Exports one workbook in one of the File Exporter's formats through a
// running spreadsheet application: the whole workbook into one file, or one
// file per non-empty worksheet into a new folder named after the workbook.
#pragma once
#include "converter/ConverterFile.h"
#include "converter/ExportFormats.h"

#include <string>

class CVexApplication;

// saveFolder empty: beside the source; a save folder that does not exist
// fails. Nothing is ever written over the source itself, and a failed save
// or export is a failure. For sheets the result's FileListText is every file
// followed by "; ".
ConverterResult ExportWorkbookFile(CVexApplication& application, const std::wstring& source,
                                   const std::wstring& saveFolder, const ExportFormat& format, SaveConflict conflict);
