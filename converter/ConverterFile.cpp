#include "converter/ConverterFile.h"

#include "util/Paths.h"
#include "util/Text.h"
#include "util/UniqueFileName.h"

#include <windows.h>

#include <memory>

namespace {

using UniqueFileHandle = std::unique_ptr<void, decltype(&CloseHandle)>;

// The longest path the spreadsheet's save accepts, without its terminator.
constexpr std::size_t kMaxTargetLength = MAX_PATH - 1;

std::wstring FullPath(const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    return full;
}

// The volume and file index of an existing file or folder; false when it
// cannot be opened.
bool FileIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& identity) {
    // No access asked for: only the file's attributes are read, whoever holds it.
    UniqueFileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr),
                          &CloseHandle);
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return false;
    }
    return GetFileInformationByHandle(file.get(), &identity) != FALSE;
}

}  // namespace

std::wstring NormalizeSaveFolder(std::wstring folder) {
    TrimChars(folder);
    if (folder.size() > 1 && folder.back() == L'\\' && folder[folder.size() - 2] != L':') folder.pop_back();
    return folder;
}

bool ResolveTargetStem(const std::wstring& source, const std::wstring& saveFolder, TargetStem& stem,
                       ConverterResult& result) {
    std::wstring sourceFolder, fileName;
    SplitPath(source, &sourceFolder, &fileName);
    SplitExtension(fileName, &stem.Stem, nullptr);
    const std::wstring folder = NormalizeSaveFolder(saveFolder);
    if (!folder.empty() && !FolderExists(folder)) {
        result.AddError(L"The save folder [" + folder + L"] does not exist");
        return false;
    }
    stem.StemPath = JoinPath(folder.empty() ? sourceFolder : folder, stem.Stem);
    return true;
}

std::wstring ResolveTarget(const std::wstring& wanted, SaveConflict conflict, const std::wstring& source,
                           ConverterResult& result) {
    std::wstring target = wanted;
    if (conflict == SaveConflict::Rename && !MakeUniqueFileName(wanted, target)) {
        result.AddError(L"No free numbered name is left for [" + wanted + L"]");
        return {};
    }
    if (IsSameFile(target, source)) {
        result.AddError(L"[" + target + L"] is the source itself, which is never written over");
        return {};
    }
    // A file that cannot be read counts as free for the numbering, but one
    // that another program holds is there all the same: Rename replaces nothing.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (conflict == SaveConflict::Rename && attributes != INVALID_FILE_ATTRIBUTES) {
        result.AddError(L"[" + target + L"] exists but cannot be read, and Rename does not replace it");
        return {};
    }
    // Read-only marks a file its owner wants kept as it is.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        result.AddError(L"[" + target + L"] is read-only and is not replaced");
        return {};
    }
    if (FullPath(target).size() > kMaxTargetLength) {
        result.AddError(L"The path [" + target + L"] is longer than " + std::to_wstring(kMaxTargetLength) +
                        L" characters");
        return {};
    }
    return target;
}

bool IsSameFile(const std::wstring& path, const std::wstring& other) {
    if (CompareStringOrdinal(FullPath(path).c_str(), -1, FullPath(other).c_str(), -1, TRUE) == CSTR_EQUAL)
        return true;
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return FileIdentity(path, first) && FileIdentity(other, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}
