#include "automation/SaveTarget.h"

#include "util/Paths.h"

#include <windows.h>

namespace {

// Moves the file to a new temporary name in its own folder (a rename, never
// a copy). Returns that name, or empty when the file could not be moved.
std::wstring MoveAside(const std::wstring& path) {
    std::wstring folder;
    SplitPath(path, &folder, nullptr);
    if (folder.empty()) folder = L".";
    wchar_t aside[MAX_PATH];
    if (!GetTempFileNameW(folder.c_str(), L"qvs", 0, aside)) return {};
    if (!MoveFileExW(path.c_str(), aside, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(aside);
        return {};
    }
    return aside;
}

bool IsReadOnlyFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

CSaveTarget::CSaveTarget(const std::wstring& path, int overwriteMode) : path_(path) {
    if (!FileExists(path)) return;
    if (overwriteMode == kSaveKeepingExisting) maySave_ = false;
    // A read-only file stays where it is, so that the application's own save
    // refuses it with its reason. Otherwise the save goes ahead even when the
    // file cannot be moved away.
    else if (overwriteMode == kSaveReplacingExisting && !IsReadOnlyFile(path)) setAside_ = MoveAside(path);
}

CSaveTarget::~CSaveTarget() { Finish(false); }

void CSaveTarget::Finish(bool saved) {
    if (setAside_.empty()) return;
    if (saved) DeleteFileW(setAside_.c_str());
    else MoveFileExW(setAside_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
    setAside_.clear();
}
