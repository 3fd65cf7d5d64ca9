// A balloon tool tip over one child window, shown even while its window is
// inactive.
#pragma once
#include <windows.h>

#include <string>

// Makes the tip for `tool`, a child of `owner`. The tip window belongs to the
// owner and goes with it. maxWidth (pixels) wraps long lines; 0 keeps each
// line of the text whole. Null when the tip could not be made.
HWND CreateBalloonTip(HWND owner, HWND tool, const std::wstring& text, int maxWidth = 0);
