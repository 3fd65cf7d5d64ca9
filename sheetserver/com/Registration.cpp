/*
 * Writes and removes the registry entries that let COM start this program as a local server: the
 * class key with its LocalServer32 command and ProgID, and the ProgID key pointing back to the
 * class. Registration writes under the current user first. It adds the machine's classes only when
 * HKEY_CLASSES_ROOT does not then lead to this command, and removal clears both roots.
 */
#include "Registration.h"

#include "ServerIds.h"

#include <optional>

namespace sheetserver {

namespace {

// The key paths below are relative to this prefix, under whichever root is passed.
const std::wstring kClasses = L"Software\\Classes\\";
constexpr ServerClassIds kSpreadsheetIds{kProgId, kServerClsidText, L"Quorvel substitute spreadsheet application"};

std::wstring ClassKey(const ServerClassIds& ids) { return std::wstring(L"CLSID\\") + ids.clsidText; }

// Sets the default value of a key, creating the key.
LSTATUS SetText(HKEY root, const std::wstring& keyPath, const std::wstring& text) {
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    // The byte count includes the terminating null, as REG_SZ data expects.
    status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status;
}

std::optional<std::wstring> GetText(HKEY root, const std::wstring& keyPath) {
    // A value longer than this buffer, or one not of type REG_SZ, reads as absent.
    wchar_t text[MAX_PATH * 2] = {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(root, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return text;
}

bool SameText(const std::optional<std::wstring>& text, const std::wstring& expected) {
    // The comparison is ordinal and case-insensitive, so a CLSID in a different letter case still
    // matches; an absent value never matches.
    return text && CompareStringOrdinal(text->c_str(), -1, expected.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Deletes a key with everything below it; a key that is not there is fine.
LSTATUS DeleteTree(HKEY root, const std::wstring& keyPath) {
    LSTATUS status = RegDeleteTreeW(root, keyPath.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// root: HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE, whose Software\Classes is written.
HRESULT WriteEntries(const ServerClassIds& ids, HKEY root, const std::wstring& command) {
    const std::wstring classKey = ClassKey(ids), progIdKey = ids.progId;
    const struct {
        std::wstring key;
        std::wstring text;
    } entries[] = {
        {classKey, ids.description},
        {classKey + L"\\LocalServer32", command},
        {classKey + L"\\ProgID", ids.progId},
        {progIdKey, ids.description},
        {progIdKey + L"\\CLSID", ids.clsidText},
    };
    // Writing stops at the first key that cannot be written, and the keys already written stay in
    // place.
    for (const auto& [key, text] : entries) {
        if (LSTATUS status = SetText(root, kClasses + key, text); status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT RemoveEntries(const ServerClassIds& ids, HKEY root) {
    const std::wstring progIdKey = ids.progId;
    // The ProgID key is deleted only while its CLSID names this class, whereas the class key below
    // is always deleted; a key that is already gone counts as success.
    if (SameText(GetText(root, kClasses + progIdKey + L"\\CLSID"), ids.clsidText)) {
        if (LSTATUS status = DeleteTree(root, kClasses + progIdKey); status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    LSTATUS status = DeleteTree(root, kClasses + ClassKey(ids));
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

// Whether COM's view of the classes leads from the ProgID to this command.
bool ClassesRootStarts(const ServerClassIds& ids, const std::wstring& command) {
    return SameText(GetText(HKEY_CLASSES_ROOT, std::wstring(ids.progId) + L"\\CLSID"), ids.clsidText) &&
           SameText(GetText(HKEY_CLASSES_ROOT, ClassKey(ids) + L"\\LocalServer32"), command);
}

}  // namespace

HRESULT RegisterServerClass(const ServerClassIds& ids, const std::wstring& serverPath) {
    // COM appends " -Embedding" to this command line; the quotes keep a path
    // with blanks in one piece.
    const std::wstring command = L"\"" + serverPath + L"\"";
    HRESULT hr = WriteEntries(ids, HKEY_CURRENT_USER, command);
    // A failure under the current user ends here, and so does success when the merged view already
    // leads to this command. Otherwise the same entries are also written under HKEY_LOCAL_MACHINE,
    // which fails without the rights to write there.
    if (FAILED(hr) || ClassesRootStarts(ids, command)) return hr;
    return WriteEntries(ids, HKEY_LOCAL_MACHINE, command);
}

HRESULT UnregisterServerClass(const ServerClassIds& ids) {
    HRESULT user = RemoveEntries(ids, HKEY_CURRENT_USER);
    HRESULT machine = RemoveEntries(ids, HKEY_LOCAL_MACHINE);
    // Both roots are always tried, and a failure under the user root is reported ahead of one
    // under the machine root.
    return FAILED(user) ? user : machine;
}

HRESULT RegisterServer(const std::wstring& serverPath) { return RegisterServerClass(kSpreadsheetIds, serverPath); }

HRESULT UnregisterServer() { return UnregisterServerClass(kSpreadsheetIds); }

}  // namespace sheetserver
