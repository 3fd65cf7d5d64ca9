#include "util/LocalPrinters.h"

#include <windows.h>
#include <winspool.h>

std::vector<std::wstring> LocalPrinterNames() {
    std::vector<std::wstring> names;
    DWORD needed = 0, count = 0;
    // The first call asks for the size; the list may grow between the two
    // calls, so ask again while the buffer is too small.
    std::vector<BYTE> buffer;
    for (;;) {
        if (EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed,
                          &count))
            break;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return names;
        buffer.assign(needed, 0);
    }
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (printers[i].pPrinterName && *printers[i].pPrinterName) names.emplace_back(printers[i].pPrinterName);
    return names;
}
