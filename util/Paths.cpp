/*
 * Plain string operations on backslash paths, plus two existence tests that ask the file system.
 */
#include "util/Paths.h"

#include <windows.h>

#include <cstdio>

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    // A backslash is added only after a non-empty folder lacking one: "C:\" plus "a" gives "C:\a".
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    path += name;
    return path;
}

void SplitPath(std::wstring_view path, std::wstring* folder, std::wstring* name) {
    const std::size_t slash = path.rfind(L'\\');
    const bool hasFolder = slash != std::wstring_view::npos;
    if (folder) *folder = hasFolder ? std::wstring(path.substr(0, slash)) : std::wstring();
    // For "C:\x\y.txt": folder "C:\x", name "y.txt"; a trailing backslash leaves the name empty.
    if (name) *name = std::wstring(hasFolder ? path.substr(slash + 1) : path);
}

std::size_t SplitExtension(std::wstring_view path, std::wstring* base, std::wstring* extension) {
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring_view::npos) {
        if (base) *base = std::wstring(path);
        if (extension) extension->clear();
        return std::wstring::npos;
    }
    if (base) *base = std::wstring(path.substr(0, dot));
    if (extension) *extension = std::wstring(path.substr(dot + 1));
    // "a.b.txt" gives base "a.b", extension "txt" and returns 4, the extension's first index.
    return dot + 1;
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so it must be ruled
    // out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::wstring& path) {
    // Opening for reading, rather than looking at attributes, also rules out
    // folders and files that another process holds exclusively.
    FILE* file = _wfopen(path.c_str(), L"r");
    if (!file) return false;
    std::fclose(file);
    return true;
}
