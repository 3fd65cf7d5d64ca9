// Run and Stop: the main window as the runner's host. The worker calls the
// host on its own thread; the window carries each call out on its own
// thread by a message sent to itself.
#include "resources/resource.h"
#include "ui/mainframe/MainFrame.h"

int CMainFrame::OnRun(WPARAM, LPARAM) {
    // The lists refuse changes for as long as the worker's thread lives.
    if (!IsRunning()) worker_.Run(g_runContext, *this);
    return 1;
}

int CMainFrame::OnStop(WPARAM, LPARAM) {
    if (IsRunning()) worker_.StopBatch(RunContext::kStop);
    return 1;
}

void CMainFrame::RefreshFileStatus(std::size_t index) { SendMessageW(kStatusMessage, index); }

void CMainFrame::SetRunning(bool running) { SendMessageW(kRunningMessage, running); }

void CMainFrame::RunAborted(const std::wstring& message) {
    SendMessageW(kAbortedMessage, 0, reinterpret_cast<LPARAM>(&message));
}

int CMainFrame::OnAbortedMessage(WPARAM, LPARAM lParam) {
    ShowError(*reinterpret_cast<const std::wstring*>(lParam));
    return 1;
}

int CMainFrame::OnStatusMessage(WPARAM index, LPARAM) {
    fileList_.RefreshStatus(static_cast<int>(index));
    // A status the project file does not hold yet.
    MarkModified();
    if (statusBar_.GetHandle())
        statusBar_.ShowProgress(static_cast<int>(index) + 1, static_cast<int>(fileList_.GetFileCount()));
    return 1;
}

int CMainFrame::OnRunningMessage(WPARAM running, LPARAM) {
    SetRunCommandsState(running != 0);
    if (!running && statusBar_.GetHandle()) statusBar_.ShowVersion();
    return 1;
}

void CMainFrame::SetRunCommandsState(bool running) {
    if (toolBar_.GetHandle()) toolBar_.SetRunning(running);
    HMENU menu = GetMenu();
    EnableMenuItem(menu, IDM_RUN, MF_BYCOMMAND | (running ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, IDM_STOP, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
}
