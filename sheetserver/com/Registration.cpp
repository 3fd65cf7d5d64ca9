#include "Registration.h"

#include "ServerIds.h"

namespace sheetserver {

namespace {

const std::wstring kClassesRoot = L"Software\\Classes\\";
const std::wstring kClassKey = kClassesRoot + L"CLSID\\" + kServerClsidText;
const std::wstring kProgIdKey = kClassesRoot + kProgId;
constexpr wchar_t kDescription[] = L"Quorvel substitute spreadsheet application";

// Sets the default value of a key under HKCU, creating the key.
LSTATUS SetText(const std::wstring& keyPath, const std::wstring& text) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                     &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status;
}

bool ProgIdNamesThisClass() {
    wchar_t clsid[64] = {};
    DWORD bytes = sizeof clsid;
    std::wstring key = kProgIdKey + L"\\CLSID";
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, clsid, &bytes) !=
        ERROR_SUCCESS)
        return false;
    return CompareStringOrdinal(clsid, -1, kServerClsidText, -1, TRUE) == CSTR_EQUAL;
}

// Deletes the key with everything below it; a key that is not there is fine.
LSTATUS DeleteTree(const std::wstring& keyPath) {
    LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace

HRESULT RegisterServer(const std::wstring& serverPath) {
    // COM appends " -Embedding" to this command line; the quotes keep a path
    // with blanks in one piece.
    const std::wstring command = L"\"" + serverPath + L"\"";
    const struct {
        std::wstring key;
        std::wstring text;
    } defaults[] = {
        {kClassKey, kDescription},
        {kClassKey + L"\\LocalServer32", command},
        {kClassKey + L"\\ProgID", kProgId},
        {kProgIdKey, kDescription},
        {kProgIdKey + L"\\CLSID", kServerClsidText},
    };
    for (const auto& [key, text] : defaults) {
        if (LSTATUS status = SetText(key, text); status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT UnregisterServer() {
    if (ProgIdNamesThisClass()) {
        if (LSTATUS status = DeleteTree(kProgIdKey); status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    }
    LSTATUS status = DeleteTree(kClassKey);
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

}  // namespace sheetserver
