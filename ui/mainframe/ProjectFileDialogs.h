// The open and save dialogs of project files (".pxl").
#pragma once
#include <windows.h>

#include <string>

// The chosen path, or empty when cancelled.
std::wstring AskProjectToOpen(HWND owner);
// The chosen path with trailing blanks cut and ".pxl" appended unless it
// ends so (any letter case); empty when cancelled. The dialog asks before
// an existing file is replaced.
std::wstring AskProjectToSave(HWND owner);
// Trailing blanks cut, ".pxl" appended unless present in any letter case.
std::wstring WithProjectExtension(std::wstring path);
