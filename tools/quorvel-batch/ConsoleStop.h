// Ctrl+C and Ctrl+Break ask the running batch (g_runContext) to stop at its
// next stop point, so that the statuses say where a later run resumes. The
// console's close, log-off and shutdown events do the same and hold the
// process until the run has ended and the project is saved: the system ends
// the process as soon as the handler returns.
#pragma once
#include <windows.h>

// Registers OnConsoleControl for this process.
void InstallConsoleStopHandler();

// Tells a close or shutdown handler that is waiting that the process may end.
void ConsoleRunEnded();

// The handler: TRUE (handled) for every event above; FALSE, leaving the
// default handling, for any other.
BOOL WINAPI OnConsoleControl(DWORD event);
