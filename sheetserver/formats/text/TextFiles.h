// Whole-file reading and safe replacement of files, with error texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sheet::text {

// Reads the whole file. Files larger than `maxBytes` are refused rather than
// read, so that a huge file cannot exhaust memory.
bool ReadFileBytes(const std::wstring& path, size_t maxBytes, std::string& bytes,
                   std::wstring& error);

// Writes `bytes` to a temporary file in the target's folder and then moves it
// over the target, so that the target is either replaced whole or untouched.
bool ReplaceFileContents(const std::wstring& path, std::string_view bytes, std::wstring& error);

}  // namespace sheet::text
