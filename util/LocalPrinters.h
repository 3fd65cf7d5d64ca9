// The printers installed on this machine, as the print spooler lists them.
#pragma once
#include <string>
#include <vector>

// The names of the local printers (EnumPrintersW, PRINTER_ENUM_LOCAL, level
// 2) in the spooler's order; empty when there are none or the spooler
// cannot be asked.
std::vector<std::wstring> LocalPrinterNames();
