// The File Exporter's save formats for each spreadsheet version: what the
// list shows, the extension, the code and how much of a workbook one file
// holds.
#pragma once
#include <vector>

enum class ExportScope {
    Workbook,  // SaveAs of the whole workbook into one file
    Document,  // ExportAsFixedFormat of the whole workbook (PDF or XPS)
    Sheets,    // one file per non-empty worksheet, in a folder per workbook
};

struct ExportFormat {
    const wchar_t* Text;
    const wchar_t* Extension;  // with its dot
    int Code;                  // file-format code, or the fixed-format type for Document
    ExportScope Scope;
};

// The entries listed for a spreadsheet of that major version, in list
// order; pdfAvailable (a late enough program file) matters from 12.
std::vector<const ExportFormat*> ListedExportFormats(int majorVersion, bool pdfAvailable);
