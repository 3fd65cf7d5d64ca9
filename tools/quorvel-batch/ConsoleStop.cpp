#include "ConsoleStop.h"

#include "ConsoleOutput.h"
#include "engine/RunContext.h"

namespace {

// The system allows a close handler about five seconds, a shutdown handler
// twenty; the run is waited for a little less than the shorter.
constexpr DWORD kCloseWaitMs = 4'500;

// Set once the run has ended and its statuses are saved.
HANDLE RunEndedEvent() {
    static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

}  // namespace

void InstallConsoleStopHandler() {
    RunEndedEvent();
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void ConsoleRunEnded() { SetEvent(RunEndedEvent()); }

BOOL WINAPI OnConsoleControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        g_runContext.StopRequest.store(RunContext::kStop);
        PrintLine(L"Stopping after the current operation...");
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        g_runContext.StopRequest.store(RunContext::kStop);
        WaitForSingleObject(RunEndedEvent(), kCloseWaitMs);
        return TRUE;
    default:
        return FALSE;
    }
}
