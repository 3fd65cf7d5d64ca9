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

}  // namespace sheetserver
