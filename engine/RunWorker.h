// The Run and Stop commands: the worker thread of a batch run, started on
// request and waited for without blocking the caller's message loop. The
// main window keeps one of these for its whole life.
#pragma once
#include "engine/RunContext.h"

class CRunWorker {
public:
    CRunWorker() = default;
    CRunWorker(const CRunWorker&) = delete;
    CRunWorker& operator=(const CRunWorker&) = delete;
    // A worker still running is asked to quit and waited for first.
    ~CRunWorker();

    // Run: does nothing (false) when the host's file list or operation list
    // is empty, or while the previous worker is still running. Otherwise
    // stores the host in the context, clears the stop request and starts
    // RunBatch on a new thread.
    bool Run(RunContext& context, IRunHost& host);

    // Stores the request (RunContext::kStop or kQuit) and waits for the
    // worker to end, dispatching the calling thread's messages meanwhile: the
    // worker shows its progress by messages sent to that thread. Nothing
    // happens when no worker was ever started.
    void StopBatch(std::int32_t request);

    bool IsRunning() const;
    // Null until the first Run; kept, signalled, after the worker ends.
    HANDLE GetThreadHandle() const { return m_thread; }
    DWORD GetThreadId() const { return m_threadId; }

private:
    RunContext* m_context = nullptr;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
};
