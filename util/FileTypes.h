// Which files and spreadsheet file formats the program deals with.
#pragma once
#include <string_view>

// True for the extensions of files a folder scan adds to a project: xls,
// xlsx, xlw, prn, txt, csv, mdb, mde, accdb, accde, dbf, xml. Letter case
// matters ("a.XLS" is not taken).
bool IsSupportedFileType(std::wstring_view path);

// True for the spreadsheet file-format codes of workbook files (16, 29, 33,
// 39, 43, 50, 51, 52, 56); text, web page, web archive and other formats give
// false.
bool IsWorkbookFormat(int fileFormat);
