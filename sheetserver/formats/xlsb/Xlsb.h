// Reading and writing binary workbooks (.xlsb): BIFF12 records in the parts
// of an Office Open XML package (workbook.bin, worksheets/sheetN.bin,
// sharedStrings.bin, styles.bin), with the document properties as XML
// parts.
//
// What the model holds is written: values, shared strings, formulas with
// their last results (a formula the encoder does not know is written as its
// result, as legacy workbooks are), fonts and cell formats, column widths,
// several sheets with names in any script, and the document properties.
// What a workbook holds that the model does not (chart sheets, drawings,
// macros, pivot caches) is not dropped silently: writing such a workbook
// fails and says what it holds, and a workbook read from a binary file
// remembers what it held outside the model the way a legacy one does.
#pragma once

#include "model/Workbook.h"

#include <string>

namespace sheet {

// Reads `path` into `out` (replacing what it held; out.path and out.kind are
// set). On failure returns false, leaves `out` as it was, and says why in
// `error`: damaged, oversized or encrypted files are refused rather than
// half read.
bool ReadXlsb(const std::wstring& path, Workbook& out, std::wstring& error);

// Writes `book` to `path`. The file is written beside the target and
// replaces it only when complete, so a failure leaves an existing target
// untouched. On failure returns false and says why.
bool WriteXlsb(const Workbook& book, const std::wstring& path, std::wstring& error);

}  // namespace sheet
