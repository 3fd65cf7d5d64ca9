// The start-up picture.
#pragma once
#include <windows.h>

// Shows the splash dialog centred on the screen for `milliseconds`,
// dispatching the thread's messages meanwhile, then removes it. Nothing is
// shown when the template cannot be loaded.
void ShowSplash(DWORD milliseconds);
