#include "ConsoleStop.h"

#include "ConsoleOutput.h"
#include "engine/RunContext.h"

void InstallConsoleStopHandler() { SetConsoleCtrlHandler(OnConsoleControl, TRUE); }

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    g_runContext.StopRequest.store(RunContext::kStop);
    PrintLine(L"Stopping after the current operation...");
    return TRUE;
}
