// Registration of the server for the current user (HKCU\Software\Classes):
// the ProgID, the class it names, and the command COM starts for that class.
#pragma once

#include <windows.h>

#include <string>

namespace sheetserver {

// serverPath: the full path of the server program. Windows merges the
// per-user classes into HKEY_CLASSES_ROOT, where COM looks them up; where
// that view does not show them (Wine reads only the machine's classes), the
// same entries go under HKLM\Software\Classes as well.
HRESULT RegisterServer(const std::wstring& serverPath);

// Removes the class from both places, and the ProgID wherever it still names
// this class: a ProgID that has been pointed at another program since is not
// ours to remove.
HRESULT UnregisterServer();

// The names of any local server class, for the substitute programs that
// register the same way.
struct ServerClassIds {
    const wchar_t* progId;
    const wchar_t* clsidText;  // "{...}"
    const wchar_t* description;
};
HRESULT RegisterServerClass(const ServerClassIds& ids, const std::wstring& serverPath);
HRESULT UnregisterServerClass(const ServerClassIds& ids);

}  // namespace sheetserver
