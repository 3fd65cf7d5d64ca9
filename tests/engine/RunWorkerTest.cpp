// Run and Stop: the worker on its own thread, shown through a window of the
// calling thread, and stopped while the calling thread keeps dispatching.
#include "engine/RunWorker.h"

#include "engine/RunTestDoubles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kShowStatus = WM_APP + 1;

// Shows statuses as the main window does: by a message sent to a window of
// the thread that started the run, which the worker then waits for.
class CWindowHost : public runtest::CRecordingHost {
public:
    CWindowHost() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuorvelRunWorkerTest";
        RegisterClassW(&windowClass);
        m_window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, this);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CWindowHost() override { DestroyWindow(m_window); }

    void RefreshFileStatus(std::size_t index) override { SendMessageW(m_window, kShowStatus, index, 0); }

    DWORD WindowThread() const { return GetWindowThreadProcessId(m_window, nullptr); }
    std::vector<DWORD> ShownOnThread;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* host = reinterpret_cast<CWindowHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != kShowStatus || !host) return DefWindowProcW(window, message, wParam, lParam);
        host->ShownOnThread.push_back(GetCurrentThreadId());
        host->CRecordingHost::RefreshFileStatus(wParam);
        return 0;
    }

    HWND m_window = nullptr;
};

// Tells the test it is running, then runs until a stop is requested.
class CWaitingOperation : public BatchOperation {
public:
    explicit CWaitingOperation(HANDLE started) : m_started(started) {}
    bool Execute(CVexBook& workbook) override {
        BatchOperation::Execute(workbook);
        SetEvent(m_started);
        while (!GetRunContext()->IsStopRequested()) SwitchToThread();
        return true;
    }

private:
    HANDLE m_started;
};

// Waits for the event while dispatching, as a window's thread must; false
// when the worker ends first.
bool WaitDispatching(HANDLE event, HANDLE worker) {
    const HANDLE handles[] = {event, worker};
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken != WAIT_OBJECT_0 + 2) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

}  // namespace

TEST(RunWorker, StopWaitsForTheWorkerWhileShowingWhatItSends) {
    const std::wstring folder = testsupport::ScratchDir(L"run-worker");
    CWindowHost host;
    RunContext context;
    CRunWorker worker;
    worker.StopBatch(RunContext::kStop);  // no worker yet: returns at once
    EXPECT_FALSE(worker.Run(context, host)) << "an empty project";

    host.Document.AddFile(CBatchFile(runtest::CopyWorkbook(folder, L"one.xlsx")));
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    host.Document.AppendOperation(std::make_unique<CWaitingOperation>(started));
    host.Document.AppendOperation(std::make_unique<BatchOperation>());

    context.StopRequest.store(RunContext::kQuit);  // left from an earlier run: Run clears it
    ASSERT_TRUE(worker.Run(context, host));
    EXPECT_EQ(context.MainWindow, &host);
    ASSERT_TRUE(WaitDispatching(started, worker.GetThreadHandle())) << "the first operation never started";
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.Run(context, host)) << "a second worker while the first runs";

    worker.StopBatch(RunContext::kStop);

    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(WaitForSingleObject(worker.GetThreadHandle(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(host.Statuses(), (std::vector<std::wstring>{L"Stop at: 2/2"}));
    EXPECT_EQ(host.Shown, (std::vector<std::wstring>{L"0:Stop at: 2/2"}));
    EXPECT_EQ(host.ShownOnThread, (std::vector<DWORD>{GetCurrentThreadId()}));
    EXPECT_EQ(host.RunningSwitches, (std::vector<bool>{true, false}));
    CloseHandle(started);
}
