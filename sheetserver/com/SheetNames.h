// The rules a sheet name must follow.
#pragma once

#include "OpenBook.h"

#include <string_view>

namespace sheetserver {

// Throws CallFailure unless `name` is 1 to 31 characters, holds none of
// [ ] : * ? / \, does not start or end with an apostrophe, and is not the
// name of another sheet of the workbook (letter case ignored).
void CheckSheetName(const OpenBook& book, const sheet::Sheet& renamed, std::wstring_view name);

}  // namespace sheetserver
