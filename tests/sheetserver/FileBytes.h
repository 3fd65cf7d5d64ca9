// Whole files as bytes, for the in-process tests of the workbook formats
// that damage files and check that a refused save left one untouched.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sheettest {

inline std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

// An error text for a test's failure message (ASCII is all the errors use).
inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace sheettest
