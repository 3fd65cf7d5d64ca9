/*
 * Reads and writes whole files through the Win32 API, turning failures into messages of the form:
 * cannot open "path": system text. FileHandle closes its handle on every exit path. ReadFileBytes
 * checks the size before allocating. ReplaceFileContents writes to a temporary file beside the
 * target, closes it, and only then moves it over the target.
 */
#include "formats/text/TextFiles.h"

#include <windows.h>

#include <algorithm>

namespace sheet::text {

namespace {

// Windows' own text for an error code, without the trailing line break.
std::wstring SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message(buffer ? buffer : L"", length);
    LocalFree(buffer);
    // Trims the line break and final period, so "Access is denied.\r\n" becomes "Access is
    // denied". A code with no system text yields "error" followed by its number.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    if (message.empty()) message = L"error " + std::to_wstring(code);
    return message;
}

std::wstring Failure(const wchar_t* what, const std::wstring& path, DWORD code) {
    return std::wstring(what) + L" \"" + path + L"\": " + SystemMessage(code);
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Safe to call more than once: the handle is marked invalid after the first call, so the
    // destructor does not close it again. The result reports whether CloseHandle succeeded.
    bool Close() {
        if (!IsOpen()) return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    // A root keeps its separator, since "C:" alone names the current folder of drive C. So
    // "C:\a.csv" gives "C:\", "\a.csv" gives "\", "C:\data\a.csv" gives "C:\data" and "a.csv"
    // gives ".".
    if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

// GetLastError, never ERROR_SUCCESS: a call that failed must report a failure.
DWORD LastFailure() {
    const DWORD code = GetLastError();
    return code == ERROR_SUCCESS ? ERROR_WRITE_FAULT : code;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    // Writing at most 1 MiB per call keeps the size within a DWORD. A call that writes nothing
    // counts as failure, so the loop cannot spin forever.
    constexpr size_t kChunk = 1 << 20;
    while (!bytes.empty()) {
        const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kChunk));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), size, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool ReadFileBytes(const std::wstring& path, size_t maxBytes, std::string& bytes,
                   std::wstring& error) {
    // The sharing flags let other programs keep the file open for writing or deleting while it is
    // read.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsOpen()) {
        error = Failure(L"cannot open", path, GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        error = Failure(L"cannot read", path, GetLastError());
        return false;
    }
    // Checked before resizing, so an oversized file is refused without allocating memory for it.
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        error = L"\"" + path + L"\" is too large to open as text";
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t filled = 0;
    while (filled < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - filled, 1 << 20));
        DWORD got = 0;
        if (!ReadFile(file.Get(), bytes.data() + filled, wanted, &got, nullptr)) {
            error = Failure(L"cannot read", path, GetLastError());
            bytes.clear();
            return false;
        }
        if (got == 0) break;  // the file shrank while being read
        filled += got;
    }
    bytes.resize(filled);
    return true;
}

bool ReplaceFileContents(const std::wstring& path, std::string_view bytes, std::wstring& error) {
    // Moving a file over a read-only one succeeds on some systems; a
    // read-only file must never be replaced, nor may a folder.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        error = Failure(L"cannot write", path, ERROR_ACCESS_DENIED);
        return false;
    }
    wchar_t temporary[MAX_PATH + 1] = {};
    // With 0 as the unique number, GetTempFileNameW creates the empty file itself. That is why the
    // failure path below deletes it even when opening it failed.
    if (GetTempFileNameW(FolderOf(path).c_str(), L"~qv", 0, temporary) == 0) {
        error = Failure(L"cannot write", path, GetLastError());
        return false;
    }
    FileHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // Each step runs only while no earlier one has failed, so failure keeps the first error code.
    DWORD failure = file.IsOpen() ? ERROR_SUCCESS : LastFailure();
    if (failure == ERROR_SUCCESS && !WriteAll(file.Get(), bytes)) failure = LastFailure();
    if (failure == ERROR_SUCCESS && !file.Close()) failure = LastFailure();
    // The explicit Close must come before the move, because the handle was opened without sharing;
    // after the first Close this call does nothing.
    file.Close();
    if (failure == ERROR_SUCCESS &&
        !MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = LastFailure();
    if (failure != ERROR_SUCCESS) {
        DeleteFileW(temporary);
        error = Failure(L"cannot write", path, failure);
        return false;
    }
    return true;
}

}  // namespace sheet::text
