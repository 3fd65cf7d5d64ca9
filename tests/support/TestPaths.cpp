/*
 * Builds the Windows paths that tests use under Wine: fixture paths from an environment variable
 * holding a Unix path, and scratch folders under the temporary folder. A Unix path becomes a Z:
 * path by converting UTF-8 to UTF-16 and turning slashes into backslashes. ScratchDir empties a
 * folder by deleting it through the shell and creating it again. CopyFixture clears the copy's
 * attributes so tests may change or delete it.
 */
#include "support/TestPaths.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

std::wstring WindowsPathFromUnix(const std::string& unixPath) {
    std::wstring result = L"Z:";
    int n = MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), -1, nullptr, 0);
    // n counts the terminating null, so the string is one shorter. For "/tmp/f", n is 7 and the
    // result is Z:\tmp\f.
    std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), -1, wide.data(), n);
    for (auto& c : wide) if (c == L'/') c = L'\\';
    return result + wide;
}

static std::wstring FromEnv(const char* name) {
    const char* v = std::getenv(name);
    // An empty value is treated like an unset one, so no path is ever rooted at Z: alone.
    if (!v || !*v) throw std::runtime_error(std::string(name) + " is not set (run the test through ctest)");
    return WindowsPathFromUnix(v);
}

std::wstring FixturePath(const std::wstring& name) {
    return FromEnv("QUORVEL_FIXTURES_DIR") + L"\\" + name;
}

static void RemoveTree(const std::wstring& dir) {
    std::wstring from = dir + L'\0';  // double terminator for SHFileOperation
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

std::wstring ScratchDir(const std::wstring& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring root = std::wstring(temp) + L"quorvel-tests";
    CreateDirectoryW(root.c_str(), nullptr);
    std::wstring dir = root + L"\\" + name;
    // A failure to remove, as when the folder does not exist yet, is ignored.
    RemoveTree(dir);
    if (!CreateDirectoryW(dir.c_str(), nullptr))
        throw std::runtime_error("cannot create scratch folder");
    return dir;
}

std::wstring CopyFixture(const std::wstring& name, const std::wstring& folder) {
    std::wstring target = folder + L"\\" + name;
    if (!CopyFileW(FixturePath(name).c_str(), target.c_str(), FALSE))
        throw std::runtime_error("cannot copy fixture");
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);  // fixtures are read-only
    return target;
}

}  // namespace testsupport
