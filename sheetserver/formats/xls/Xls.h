// Reading and writing legacy workbooks (.xls): BIFF8 (the 97-2003 format)
// and BIFF5 (the 5.0/95 format), each in a compound file.
//
// What the model holds is written: values, shared strings, formulas (as
// their last results), fonts and cell formats, several sheets with names in
// any script (BIFF5 only in its Western code page). What a workbook holds
// that the model does not (chart sheets, drawings, macros, pivot caches) is
// not dropped silently: writing such a workbook fails and says what it
// holds.
#pragma once

#include "formats/xls/BiffRecords.h"
#include "model/Workbook.h"

#include <string>
#include <string_view>

namespace sheet {

// Reads `path` into `out` (replacing what it held; out.path and out.kind are
// set). On failure returns false, leaves `out` as it was, and says why in
// `error`: encrypted, damaged or oversized files are refused rather than
// half read.
bool ReadXls(const std::wstring& path, Workbook& out, std::wstring& error);

// Writes `book` to `path` in the version's format. The file is written
// beside the target and replaces it only when complete, so a failure leaves
// an existing target untouched. On failure returns false and says why.
bool WriteXls(const Workbook& book, const std::wstring& path, xls::BiffVersion version, std::wstring& error);

// False, saying why, when `book` cannot be written in a workbook file
// (`format`, such as "a legacy workbook", names it in the error): content
// outside the model, no sheet or no visible one, sheet names or texts
// longer than a file holds, more cell formats than its tables index.
bool CheckWritable(const Workbook& book, std::wstring_view format, std::wstring& error);

// Empty when the book can be written in a workbook format without losing
// what it was read with; else what would be lost ("macros", "drawings",
// ...), for the error text of a refused save.
std::wstring ContentOutsideModel(const Workbook& book);

// The same for a book read from a legacy file; empty for any other book,
// whose own format keeps what the model does not hold.
std::wstring LegacyContentOutsideModel(const Workbook& book);

}  // namespace sheet
