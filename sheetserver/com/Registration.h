// Per-user registration of the server (HKCU\Software\Classes): the ProgID,
// the class it names, and the command COM starts for that class.
#pragma once

#include <windows.h>

#include <string>

namespace sheetserver {

// serverPath: the full path of the server program.
HRESULT RegisterServer(const std::wstring& serverPath);

// Removes the class, and the ProgID if it still names this class: a ProgID
// that has been pointed at another program since is not ours to remove.
HRESULT UnregisterServer();

}  // namespace sheetserver
