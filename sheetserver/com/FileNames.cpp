/*
 * Handles path text passed in by automation clients. It extracts a lower-case extension, makes a
 * path absolute by the system's rules, and tests for an existing file that is not a folder.
 */
#include "FileNames.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace sheetserver {

std::wstring LowerExtension(std::wstring_view path) {
    // Only the last path component is searched, so "C:\a.b\book" has no extension, while
    // "Book.XLSX" gives ".xlsx".
    size_t nameStart = path.find_last_of(L"\\/");
    std::wstring_view name = nameStart == std::wstring_view::npos ? path : path.substr(nameStart + 1);
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return L"";
    std::wstring extension(name.substr(dot));
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    return extension;
}

std::wstring FullPath(const std::wstring& path) {
    std::wstring slashes = path;
    std::replace(slashes.begin(), slashes.end(), L'/', L'\\');
    DWORD length = GetFullPathNameW(slashes.c_str(), 0, nullptr, nullptr);
    if (length == 0) return slashes;
    std::vector<wchar_t> full(length);
    length = GetFullPathNameW(slashes.c_str(), length, full.data(), nullptr);
    // The first call returned the size including its terminator. A second result no smaller than
    // the buffer means more room was needed, so the unchanged path is returned.
    if (length == 0 || length >= full.size()) return slashes;
    return std::wstring(full.data(), length);
}

bool IsExistingFile(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace sheetserver
