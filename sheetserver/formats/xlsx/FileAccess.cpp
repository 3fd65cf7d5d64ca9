/*
 * Reads a whole file into memory, and replaces a file by writing a temporary file in the same
 * folder and moving it over the target. Win32 handles are closed by a small owner type when they
 * leave scope, and system error codes become trimmed message text at the end of each error string.
 */
#include "formats/xlsx/FileAccess.h"

#include <windows.h>

namespace sheet::xlsx {
namespace {

// FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, so the pointer's address is
// passed in its place and the buffer is released with LocalFree; with no message for the code,
// "error 5" is given for code 5.
std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    if (text) LocalFree(text);
    // System messages end with a line break; trailing CR, LF and blanks are cut so that the text
    // can end a sentence.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

// CreateFileW reports failure with INVALID_HANDLE_VALUE, which is never passed to CloseHandle.
struct Handle {
    HANDLE value;
    ~Handle() {
        if (value != INVALID_HANDLE_VALUE) CloseHandle(value);
    }
};

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    // A drive root keeps its backslash: "C:\a.xlsx" gives "C:\" rather than "C:", which would name
    // the drive's current folder; a bare file name gives ".".
    return slash == std::wstring::npos ? L"." : path.substr(0, slash == 2 && path[1] == L':' ? 3 : slash);
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string& bytes, std::wstring& error) {
    Handle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.value == INVALID_HANDLE_VALUE) {
        error = L"the file cannot be opened: " + SystemMessage(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.value, &size)) {
        error = L"the file cannot be read: " + SystemMessage(GetLastError());
        return false;
    }
    // The size is checked before anything is allocated.
    if (uint64_t(size.QuadPart) > maxBytes) {
        error = L"the file is too large (" + std::to_wstring(size.QuadPart) + L" bytes)";
        return false;
    }
    std::string content(size_t(size.QuadPart), '\0');
    size_t done = 0;
    while (done < content.size()) {
        // ReadFile takes a DWORD count, so reads go in chunks of at most 1 GiB; a read that
        // returns no bytes before the expected size ends in failure rather than looping forever.
        DWORD chunk = DWORD(std::min<size_t>(content.size() - done, 1u << 30)), got = 0;
        if (!ReadFile(file.value, content.data() + done, chunk, &got, nullptr) || got == 0) {
            error = L"the file cannot be read: " + SystemMessage(GetLastError());
            return false;
        }
        done += got;
    }
    bytes = std::move(content);
    return true;
}

bool ReplaceFile(const std::wstring& path, std::string_view bytes, std::wstring& error) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The new bytes reach the disk before they replace a file, so that a
    // crash never leaves the old file's name on an empty one. A new file
    // replaces nothing a crash could lose, and the system writes it out in
    // its own time: a batch of conversions saves a disk flush per file.
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
    // Some file systems let a read-only file be replaced; it is refused
    // everywhere, as on Windows.
    if (replacing && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = L"the file is read-only";
        return false;
    }
    std::wstring folder = FolderOf(path);
    wchar_t temp[MAX_PATH + 1];
    // Keeping the temporary file in the target's folder keeps the move a rename on one volume;
    // GetTempFileNameW with 0 creates the file, empty, under a unique name.
    if (!GetTempFileNameW(folder.c_str(), L"qvl", 0, temp)) {
        error = L"cannot write in " + folder + L": " + SystemMessage(GetLastError());
        return false;
    }
    bool written = false;
    {
        // The inner scope closes the handle before MoveFileExW, since this handle is opened with
        // no sharing.
        Handle file{CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (file.value != INVALID_HANDLE_VALUE) {
            size_t done = 0;
            written = true;
            while (written && done < bytes.size()) {
                DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30)), put = 0;
                written = WriteFile(file.value, bytes.data() + done, chunk, &put, nullptr) && put == chunk;
                done += put;
            }
            written = written && (!replacing || FlushFileBuffers(file.value));
        }
        if (!written) error = L"the file cannot be written: " + SystemMessage(GetLastError());
    }
    if (written && !MoveFileExW(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = L"the file cannot be replaced: " + SystemMessage(GetLastError());
        written = false;
    }
    // Any failure after the temporary file was created removes it.
    if (!written) DeleteFileW(temp);
    return written;
}

}  // namespace sheet::xlsx
