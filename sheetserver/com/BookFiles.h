// Reading workbook files for Workbooks.Open, and writing open workbooks for
// Save and SaveAs. Failures throw CallFailure with a description that names
// the file; nothing is half read, and a failed write leaves any existing
// file as it was.
#pragma once

#include "OpenBook.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sheetserver {

// Reads an .xlsx, .xlsm, .xlsb, .xls, .xlt, .csv, .txt or .prn file. Other
// formats are refused.
sheet::Workbook ReadWorkbookFile(const std::wstring& path);

// Writes the workbook to its own file in the format it came from.
void SaveBook(OpenBook& book);

// Writes the workbook to `path` in the format of `fileFormat` (or, when it
// is not given, the one the file name or the workbook's own kind implies);
// the workbook then refers to the new file. Format 57 exports a PDF instead,
// and the workbook keeps referring to its own file. `onlySheet`: for the formats
// that hold one sheet, the sheet to write (null: the first worksheet).
void SaveBookAs(OpenBook& book, const std::wstring& path, std::optional<int32_t> fileFormat,
                const sheet::Sheet* onlySheet);

}  // namespace sheetserver
