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

}  // namespace

ServerIdentity LoadServerIdentity() {
    ServerIdentity identity{kDefaultVersion, kDefaultBuild, ProgramFolder()};
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kIdentityKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return identity;
    if (auto version = ReadText(key, L"Version")) identity.version = *version;
    if (auto build = ReadNumber(key, L"Build")) identity.build = *build;
    if (auto path = ReadText(key, L"Path")) identity.path = *path;
    RegCloseKey(key);
    return identity;
}

}  // namespace sheetserver
