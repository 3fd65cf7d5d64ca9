// The file version of the spreadsheet application's program file, EXCEL.EXE
// in the folder that the start-up probe stored.
#pragma once

// The four parts of the file version (14.0.6425.1000 gives 14, 0, 6425,
// 1000). False, with the outputs untouched, when the file cannot be read or
// has no version resource.
bool GetExcelFileVersion(int& major, int& minor, int& build, int& revision);

// Whether the program file is a build that exports PDF and XPS itself: build
// (third part) above 6425, or 6425 with a fourth part of at least 1000. False
// when its version cannot be read.
bool ExcelFileExportsPdf();
