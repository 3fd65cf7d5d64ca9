// The system's own words for an error code, for messages that say why.
#pragma once
#include <windows.h>

#include <string>

// The message text of a Win32 error or an HRESULT without its line end,
// followed by the code in hexadecimal ("Access denied. (0x00000005)"); the
// code alone when the system has no text for it.
std::wstring SystemErrorText(DWORD error);
