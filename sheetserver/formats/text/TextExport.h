// Writing a workbook in one of the text-based formats (SaveAs).
#pragma once

#include <cstddef>
#include <string>

#include "formats/text/TextFormat.h"
#include "model/Workbook.h"

namespace sheet::text {

// Writes the worksheet at `sheetIndex` (or, for a whole-workbook format, every
// worksheet) to `path` in `format`. Cells are written as shown in the General
// format; formulas as their cached values. The file is written beside the
// target under a temporary name and replaces the target only once complete,
// so a failure leaves an existing target untouched. On failure returns false
// and says why in `error`.
bool WriteText(const Workbook& workbook, size_t sheetIndex, TextFormat format,
               const std::wstring& path, std::wstring& error);

}  // namespace sheet::text
