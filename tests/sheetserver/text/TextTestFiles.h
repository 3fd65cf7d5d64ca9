// File and sheet helpers shared by the text format tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/Workbook.h"

namespace sheet {
// Readable values in test failures.
void PrintTo(const Value& value, std::ostream* out);
}  // namespace sheet

namespace texttest {

using Rows = std::vector<std::vector<std::wstring>>;

std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string Utf8(const std::wstring& text);

// The value at (row, column), counted from 1; empty where there is no cell.
sheet::Value ValueAt(const sheet::Sheet& sheet, int32_t row, int32_t column);

// The file names in a folder.
std::vector<std::wstring> FolderContents(const std::wstring& folder);

}  // namespace texttest
