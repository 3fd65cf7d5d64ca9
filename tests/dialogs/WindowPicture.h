// A picture of a window as it is on the screen, for a person to look at.
#pragma once
#include <windows.h>

#include <string>

// Saves the window as name.bmp into QUORVEL_SCREENSHOT_DIR when that is set;
// does nothing otherwise.
void SavePicture(HWND window, const std::wstring& name);
