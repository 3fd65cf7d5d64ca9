// Reading and writing workbooks in the Office Open XML formats (.xlsx and
// the macro-enabled .xlsm).
//
// A workbook read from a file remembers that file (Workbook::source and
// Sheet::source). Writing it keeps everything the model does not represent:
// parts of the package that did not change are copied with their stored
// bytes, and a changed worksheet keeps every element other than its cells
// (column widths, merged cells, views, drawings, unknown markup) and the
// original markup of every cell that did not change. What changed is found
// by comparing the model with what was read; Sheet::modified is not
// consulted. A sheet without a source from this workbook's file (new, or
// copied from another sheet) is written as a new part.
//
// Document properties are read into Workbook::properties under these names:
// Title, Subject, Author, Keywords, Comments, Last Author, Category,
// Revision Number, Content status, Language, Document version,
// Creation Date, Last Save Time, Last Print Date (the core properties) and
// Application Name, Manager, Company, Hyperlink base, Template,
// Total Editing Time (the extended properties). Dates are kept as written
// (W3C date-time text).
#pragma once

#include <string>

#include "model/Workbook.h"

namespace sheet {

// Reads `path` into `out` (replacing what it held; out.path and out.kind are
// set). On failure returns false, leaves `out` as it was, and says why in
// `error` (without naming the file): damaged packages, invalid markup,
// missing parts and oversized content are refused rather than half read.
bool ReadXlsx(const std::wstring& path, Workbook& out, std::wstring& error);

// Writes `book` to `path` as `kind` (FileKind::Xlsx or FileKind::Xlsm; any
// other kind fails). Saving as .xlsx leaves out a macro project. The file is
// written beside the target under a temporary name and replaces the target
// only when complete, so a failure leaves an existing target untouched. On
// failure returns false and says why in `error`. `book` is not changed: the
// caller updates book.path and book.kind after a successful SaveAs.
bool WriteXlsx(const Workbook& book, const std::wstring& path, FileKind kind, std::wstring& error);

// As above, in the workbook's own kind.
bool WriteXlsx(const Workbook& book, const std::wstring& path, std::wstring& error);

}  // namespace sheet
