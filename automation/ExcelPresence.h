// Whether the spreadsheet application is installed, by its registered ProgID.
#pragma once

inline constexpr wchar_t kExcelProgId[] = L"Excel.Application";

// True when the ProgID resolves to a class (CLSIDFromProgID succeeds).
// Initialises COM on the calling thread for the look-up only.
bool IsProgIdRegistered(const wchar_t* progId);

bool IsExcelInstalled();
