// Small helpers for the file names that automation calls pass in.
#pragma once

#include <string>
#include <string_view>

namespace sheetserver {

// The extension with its dot, in lower case (".xlsx"); empty when the file
// name has none.
std::wstring LowerExtension(std::wstring_view path);

// The absolute form of a path (relative to the current folder), with "/"
// read as "\"; the path itself when it cannot be made absolute.
std::wstring FullPath(const std::wstring& path);

bool IsExistingFile(const std::wstring& path);

}  // namespace sheetserver
