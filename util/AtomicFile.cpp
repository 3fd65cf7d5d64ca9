#include "util/AtomicFile.h"

#include "util/Paths.h"
#include "util/SystemError.h"

#include <windows.h>

#include <algorithm>

namespace {

// The folder GetTempFileNameW should use for a file beside path.
std::wstring FolderOf(const std::wstring& path) {
    std::wstring folder;
    SplitPath(path, &folder, nullptr);
    return folder.empty() ? L"." : folder;
}

std::wstring Failure(const wchar_t* what, const std::wstring& name, DWORD error) {
    return std::wstring(what) + L" " + name + L": " + SystemErrorText(error);
}

// A read-only file is refused before anything is written: the move over it
// would fail on Windows, and where the system lets its owner move over it
// anyway (Wine run as root) the person's choice must hold all the same.
bool IsReadOnly(const std::wstring& path, std::wstring& error) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    error = Failure(L"Can not write", path, ERROR_FILE_READ_ONLY);
    return true;
}

// Creates an empty file with a unique name in the folder of path.
bool CreateSiblingFile(const std::wstring& path, std::wstring& temporary, std::wstring& error) {
    const std::wstring folder = FolderOf(path);
    wchar_t name[MAX_PATH + 1] = {};
    if (folder.size() > MAX_PATH - 14 || !GetTempFileNameW(folder.c_str(), L"pxl", 0, name)) {
        error = Failure(L"Can not create a file in", folder, GetLastError());
        return false;
    }
    temporary = name;
    return true;
}

bool WriteAndFlush(const std::wstring& file, std::string_view bytes, std::wstring& error) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = Failure(L"Can not write", file, GetLastError());
        return false;
    }
    bool written = true;
    DWORD lastError = ERROR_SUCCESS;
    while (written && !bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD done = 0;
        written = WriteFile(handle, bytes.data(), chunk, &done, nullptr) && done == chunk;
        if (!written) lastError = GetLastError() ? GetLastError() : ERROR_DISK_FULL;
        bytes.remove_prefix(done);
    }
    if (written && !FlushFileBuffers(handle)) {
        written = false;
        lastError = GetLastError();
    }
    if (!CloseHandle(handle) && written) {
        written = false;
        lastError = GetLastError();
    }
    if (!written) error = Failure(L"Can not write", file, lastError);
    return written;
}

}  // namespace

bool ReplaceFileContents(const std::wstring& path, std::string_view bytes, std::wstring& error) {
    std::wstring temporary;
    if (IsReadOnly(path, error) || !CreateSiblingFile(path, temporary, error)) return false;
    if (!WriteAndFlush(temporary, bytes, error)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Failure(L"Can not replace", path, GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool CanReplaceFile(const std::wstring& path, std::wstring& error) {
    std::wstring temporary;
    if (IsReadOnly(path, error) || !CreateSiblingFile(path, temporary, error)) return false;
    DeleteFileW(temporary.c_str());

    // Write and delete access, shared with everyone: what the move over the
    // file needs, and what a read-only file or a program that holds it
    // exclusively refuses.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return true;
    }
    const DWORD lastError = GetLastError();
    if (lastError == ERROR_FILE_NOT_FOUND) return true;  // a new project file
    error = Failure(L"Can not write", path, lastError);
    return false;
}
