// The status-bar message naming the detected spreadsheet version: its
// string-table identifier and the text that identifier holds.
#pragma once
#include <windows.h>

struct VersionMessage {
    UINT stringId;
    const wchar_t* text;
};

// 5, 7, 8, 9, 10, 11, 12 and 14 have their own message (2061 to 2068);
// any other version gives 2069 "Microsoft Excel unknown version".
VersionMessage VersionMessageFor(int majorVersion);
