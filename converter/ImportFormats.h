// The workbook formats the File Importer saves in, for each spreadsheet
// version: what the list shows, the code given to SaveAs and the extension.
#pragma once
#include <vector>

struct ImportFormat {
    const wchar_t* Text;
    const wchar_t* Extension;  // with its dot
    int Code;
};

// The entries listed for a spreadsheet of that major version, in list order:
// the 97-2003 workbook always (under its old code up to version 10), the
// Open XML and binary workbooks from version 12.
std::vector<ImportFormat> ListedImportFormats(int majorVersion);
