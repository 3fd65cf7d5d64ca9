// Ctrl+C and Ctrl+Break ask the running batch (g_runContext) to stop at its
// next stop point, so that the statuses say where a later run resumes.
#pragma once
#include <windows.h>

// Registers OnConsoleControl for this process.
void InstallConsoleStopHandler();

// The handler: TRUE (handled, the process goes on) for Ctrl+C and
// Ctrl+Break; FALSE, leaving the default handling, for every other event.
BOOL WINAPI OnConsoleControl(DWORD event);
