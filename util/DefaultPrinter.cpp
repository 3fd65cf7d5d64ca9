/*
 * Reads and sets the spooler's default printer; the switch records the old default before changing
 * it and restores it when destroyed.
 */
#include "util/DefaultPrinter.h"

#include <windows.h>
#include <winspool.h>

std::wstring GetDefaultPrinterName() {
    wchar_t name[256];
    DWORD size = ARRAYSIZE(name);
    if (GetDefaultPrinterW(name, &size)) return name;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    // The failed call set size to the needed length with terminator: 301 for a 300-character name,
    // trimmed to 300 below.
    std::wstring longName(size, L'\0');
    if (!GetDefaultPrinterW(longName.data(), &size)) return {};
    longName.resize(size > 0 ? size - 1 : 0);
    return longName;
}

bool SetDefaultPrinterName(const std::wstring& name) { return !name.empty() && SetDefaultPrinterW(name.c_str()); }

CDefaultPrinterSwitch::CDefaultPrinterSwitch(const std::wstring& printer) : previous_(GetDefaultPrinterName()) {
    switched_ = printer == previous_ || SetDefaultPrinterName(printer);
}

CDefaultPrinterSwitch::~CDefaultPrinterSwitch() {
    if (switched_ && GetDefaultPrinterName() != previous_) SetDefaultPrinterName(previous_);
}
