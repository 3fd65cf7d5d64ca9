/*
 * Builds the identity an instance reports, starting from built-in defaults and replacing the
 * version, build and path each on its own when the matching value under kIdentityKey in
 * HKEY_CURRENT_USER can be read with the right type. The default path is the running program's
 * folder, narrowed to a stub subfolder when the build defines one and that folder exists.
 */
#include "ServerIdentity.h"

#include "ProgramPath.h"
#include "ServerIds.h"

#include <windows.h>

#include <optional>

namespace sheetserver {

namespace {

constexpr wchar_t kDefaultVersion[] = L"14.0";
constexpr int32_t kDefaultBuild = 6425;

std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name) {
    DWORD bytes = 0;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // The first call gave the size in bytes including the terminating null, so "14.0" gives 10
    // bytes and a buffer of 5 characters; the resize below trims at the first null, leaving 4.
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::optional<int32_t> ReadNumber(HKEY key, const wchar_t* name) {
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::wstring ProgramFolder() {
    std::wstring path = ProgramPath();
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash);
}

// The folder of the program-file stub built beside the server, where the
// version resource clients read lives; the server's own folder without one.
std::wstring DefaultPath() {
    const std::wstring folder = ProgramFolder();
#ifdef SHEETSERVER_DEFAULT_PROGRAM_FOLDER
    const std::wstring stubFolder = folder + L"\\" + L"" SHEETSERVER_DEFAULT_PROGRAM_FOLDER;
    const DWORD attributes = GetFileAttributesW(stubFolder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return stubFolder;
#endif
    return folder;
}

}  // namespace

ServerIdentity LoadServerIdentity() {
    ServerIdentity identity{kDefaultVersion, kDefaultBuild, DefaultPath()};
    HKEY key = nullptr;
    // When the key cannot be opened, every default stands.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kIdentityKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return identity;
    if (auto version = ReadText(key, L"Version")) identity.version = *version;
    if (auto build = ReadNumber(key, L"Build")) identity.build = *build;
    if (auto path = ReadText(key, L"Path")) identity.path = *path;
    RegCloseKey(key);
    return identity;
}

}  // namespace sheetserver
