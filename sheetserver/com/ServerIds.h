// The names under which the server is known, shared by the server, its
// registration, and the tests and tools that look for it.
#pragma once

#include <windows.h>

namespace sheetserver {

// The ProgID automation clients look the spreadsheet application up by.
inline constexpr wchar_t kProgId[] = L"Excel.Application";

// The server's own class, registered under HKCU\Software\Classes\CLSID.
inline constexpr CLSID kServerClsid = {
    0x8dce660e, 0xe145, 0x42b6, {0xaf, 0xcd, 0xf7, 0xce, 0xed, 0x4d, 0x79, 0x4d}};
inline constexpr wchar_t kServerClsidText[] = L"{8DCE660E-E145-42B6-AFCD-F7CEED4D794D}";

// HKCU key holding the identity an instance presents; each value is optional:
//   Version (REG_SZ)     the "Version" text, default "14.0"
//   Build   (REG_DWORD)  the "Build" number, default 6425
//   Path    (REG_SZ)     the "Path" folder, default the program-file stub folder
//                        built beside the server (or the server's own folder)
// Name of the event (followed by the process id) a server process sets once
// it takes no more activations.
inline constexpr wchar_t kSettledEventPrefix[] = L"Local\\QuorvelSheetServerSettled.";

inline constexpr wchar_t kIdentityKey[] = L"Software\\Quorvel\\SheetServer";

// A value under the same key: the most memory, in MB, that reading one file
// may take (REG_DWORD, default 1024); read whenever an instance starts.
inline constexpr wchar_t kMemoryCeilingValue[] = L"MemoryCeilingMB";

}  // namespace sheetserver
