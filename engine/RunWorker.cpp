#include "engine/RunWorker.h"

#include "engine/ProjectDocument.h"
#include "engine/RunBatch.h"
#include "util/MessagePump.h"

CRunWorker::~CRunWorker() {
    if (IsRunning()) StopBatch(RunContext::kQuit);
    if (m_thread) CloseHandle(m_thread);
}

bool CRunWorker::Run(RunContext& context, IRunHost& host) {
    const IProjectDocument& document = host.GetDocument();
    if (document.GetFileCount() == 0 || document.GetOperationCount() == 0) return false;
    // Two workers would write the same entries at once.
    if (IsRunning()) return false;

    context.MainWindow = &host;
    context.StopRequest.store(RunContext::kNoRequest);
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunBatchThread, &context, 0, &threadId);
    if (!thread) return false;
    if (m_thread) CloseHandle(m_thread);  // the previous worker has ended
    m_context = &context;
    m_thread = thread;
    m_threadId = threadId;
    return true;
}

void CRunWorker::StopBatch(std::int32_t request) {
    if (!m_thread) return;
    m_context->StopRequest.store(request);
    while (WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT) {
        PumpMessages();
        // Sleep until the worker ends or another message arrives, instead of
        // polling in a busy loop that takes a core from the worker.
        MsgWaitForMultipleObjectsEx(1, &m_thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool CRunWorker::IsRunning() const { return m_thread && WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT; }
