// Reading a whole file, and replacing a file only once its new content has
// been written completely. Error texts say why; the caller names the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// windows.h names ReplaceFile a macro; every user must see the same name as
// the definition does.
#include <windows.h>

namespace sheet::xlsx {

// Files larger than `maxBytes` are refused rather than read.
bool ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string& bytes, std::wstring& error);

// Writes `bytes` to a temporary file in the target's folder, then moves it
// over the target; on any failure the temporary file is removed and an
// existing target is left as it was.
bool ReplaceFile(const std::wstring& path, std::string_view bytes, std::wstring& error);

}  // namespace sheet::xlsx
