#include "automation/ExcelPresence.h"

#include <windows.h>
#include <objbase.h>

bool IsProgIdRegistered(const wchar_t* progId) {
    // A thread already in another apartment fails CoInitialize but can still
    // look the class up; only a successful initialisation is undone.
    const HRESULT init = CoInitialize(nullptr);
    CLSID clsid;
    const bool registered = SUCCEEDED(CLSIDFromProgID(progId, &clsid));
    if (SUCCEEDED(init)) CoUninitialize();
    return registered;
}

bool IsExcelInstalled() { return IsProgIdRegistered(kExcelProgId); }
