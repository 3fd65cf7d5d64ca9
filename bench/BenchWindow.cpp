// The main window's own costs: a folder of many files added to the list, a
// project of as many files opened, and, during a batch run of a project,
// the longest time the window's thread left its messages waiting and the
// time Stop takes to end the run.
//   bench_window.exe FOLDER PROJECT     (bench-window.sh prepares both)
#include "Clock.h"
#include "engine/RunContext.h"
#include "resources/resource.h"
#include "ui/mainframe/MainFrame.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 10;
double g_lastTick = 0;
double g_longestPause = 0;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    const double now = NowMs();
    if (g_lastTick > 0) g_longestPause = std::max(g_longestPause, now - g_lastTick - kTickMs);
    g_lastTick = now;
}

// Dispatches messages until the frame's run has ended.
void PumpWhileRunning(CMainFrame& frame) {
    MSG message;
    while (frame.IsRunning()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, kTickMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_window FOLDER PROJECT\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    double start = NowMs();
    CMainFrame frame(true);
    frame.CreateMainWindow(GetModuleHandleW(nullptr));
    frame.BuildChildren();
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    std::printf("main window usable (probe included): %.0f ms\n", NowMs() - start);

    start = NowMs();
    frame.GetFileList().AddFolderFiles(argv[1], false);
    std::printf("folder of %zu files added: %.0f ms\n", frame.GetFileList().GetFileCount(), NowMs() - start);
    frame.ClearProject();

    start = NowMs();
    frame.OpenProject(argv[2]);
    std::printf("project of %zu files opened: %.0f ms\n", frame.GetFileList().GetFileCount(), NowMs() - start);

    if (argc > 3) {
        frame.OpenProject(argv[3]);
        SetTimer(nullptr, kTickTimer, kTickMs, OnTick);
        start = NowMs();
        frame.SendMessageW(WM_COMMAND, IDM_RUN);
        PumpWhileRunning(frame);
        std::size_t completed = 0;
        for (std::size_t index = 0; index < frame.GetFileList().GetFileCount(); ++index)
            completed += frame.GetFileList().GetFile(index)->GetStatus() == L"Completed";
        std::printf("run of %zu files (%zu completed): %.0f ms; longest pause of the window's thread: %.0f ms\n",
                    frame.GetFileList().GetFileCount(), completed, NowMs() - start, g_longestPause);

        // Stop in the middle of a second run: the time from the command to
        // the end of the run.
        frame.OpenProject(argv[3]);
        for (std::size_t index = 0; index < frame.GetFileList().GetFileCount(); ++index)
            frame.GetFileList().GetFile(index)->SetStatus(L"Unprocessed");
        frame.SendMessageW(WM_COMMAND, IDM_RUN);
        while (frame.IsRunning() && frame.GetFileList().GetItemText(2, 2) != L"Completed") {
            MSG message;
            MsgWaitForMultipleObjectsEx(0, nullptr, kTickMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        }
        start = NowMs();
        frame.SendMessageW(WM_COMMAND, IDM_STOP);
        std::printf("Stop answered after %.0f ms\n", NowMs() - start);
    }
    frame.ClearProject();
    DestroyWindow(frame.GetHandle());
    return 0;
}
