// The main window's message loop.
#pragma once

class CMainFrame;

// Runs until WM_QUIT; key presses go through the frame's accelerators.
// Returns the WM_QUIT code.
int RunMessageLoop(CMainFrame& frame);
