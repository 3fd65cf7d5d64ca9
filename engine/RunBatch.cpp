#include "engine/RunBatch.h"

#include "automation/CloseIfOpenElsewhere.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "engine/BatchFile.h"
#include "engine/ProjectDocument.h"
#include "engine/StatusWords.h"
#include "util/Text.h"

#include <memory>

namespace {

constexpr wchar_t kCanNotOpenNote[] = L"Can not Open Workbook [%s]\n";

// Entries whose status begins with one of these are not run again. The
// runner's own "Fail" has no colon, so failed files are retried.
bool IsFinished(const std::wstring& status) {
    return StartsWithNoCase(status, L"Fail:") || StartsWithNoCase(status, StatusWords::kCompleted) ||
           StartsWithNoCase(status, L"Error Stop");
}

// The operation a file starts with: the one a "Stop at: j/n" status names
// when j is a valid operation number, else the first. The number is read
// from the ninth character on.
int FirstOperationNumber(const std::wstring& status, int operationCount) {
    constexpr std::size_t kNumberOffset = 8;
    if (!StartsWithNoCase(status, L"Stop at") || status.size() <= kNumberOffset) return 1;
    const int number = TextToInt(std::wstring_view(status).substr(kNumberOffset));
    return number >= 1 && number <= operationCount ? number : 1;
}

// The status and, for the record, the note of a file interrupted before
// operation `number`.
void MarkStoppedAt(CBatchFile& file, int number, int operationCount) {
    const std::wstring text = FormatText(StatusWords::kStopAt, number, operationCount);
    file.SetStatus(text);
    file.AppendNote(text);
}

// One run over the project's files, in the worker's application instance.
class CBatchRun {
public:
    CBatchRun(RunContext& context, IRunHost& host, CVexApplication& application)
        : m_context(context),
          m_host(host),
          m_document(host.GetDocument()),
          m_application(application),
          m_operationCount(static_cast<int>(m_document.GetOperationCount())) {}

    void RunFiles() {
        for (std::size_t index = 0; index < m_document.GetFileCount(); ++index) {
            CBatchFile& file = *m_document.GetFile(index);
            // Seen before the status test: the next entry in line records the
            // stop whatever its status.
            if (m_context.IsStopRequested()) {
                file.SetStatus(StatusWords::kStop);
                file.AppendNote(StatusWords::kStop);
                m_host.RefreshFileStatus(index);
                return;
            }
            if (IsFinished(file.GetStatus())) continue;
            if (!RunFile(file, index)) return;
        }
    }

private:
    enum class OperationResult { Succeeded, Failed, NotOpened };

    // False when the run is stopping.
    bool RunFile(CBatchFile& file, std::size_t index) {
        bool failed = false;
        bool stopping = false;
        for (int number = FirstOperationNumber(file.GetStatus(), m_operationCount); number <= m_operationCount;
             ++number) {
            if (m_context.IsStopRequested()) {
                MarkStoppedAt(file, number, m_operationCount);
                stopping = true;
                break;
            }
            const OperationResult result = RunOperation(file, number);
            if (result != OperationResult::Succeeded) {
                failed = true;
                if (result == OperationResult::Failed) {
                    file.SetStatus(FormatText(StatusWords::kErrorStop, number, m_operationCount));
                    m_host.RefreshFileStatus(index);
                }
                break;
            }
            const std::int32_t request = m_context.StopRequest.load();
            if (request != RunContext::kNoRequest) {
                // A quit leaves the status as the last finished operation set it.
                if (request == RunContext::kStop) MarkStoppedAt(file, number + 1, m_operationCount);
                stopping = true;
                break;
            }
            file.SetStatus(FormatText(StatusWords::kProcessing, number, m_operationCount));
            m_host.RefreshFileStatus(index);
        }
        if (!stopping) file.SetStatus(failed ? StatusWords::kFail : StatusWords::kCompleted);
        m_host.RefreshFileStatus(index);
        return !stopping;
    }

    // Opens the file, runs operation `number` on it and closes it unsaved;
    // the operation saved what it changed.
    OperationResult RunOperation(CBatchFile& file, int number) {
        const std::wstring& path = file.GetPath();
        CloseIfOpenElsewhere(path);
        std::unique_ptr<CVexBook> workbook(m_application.Open(path));
        if (!workbook) {
            file.AppendNote(FormatText(kCanNotOpenNote, path.c_str()));
            return OperationResult::NotOpened;
        }
        BatchOperation* operation = m_document.GetOperation(static_cast<std::size_t>(number - 1));
        if (!operation) return OperationResult::Failed;  // the list shrank under the run
        operation->SetRunContext(&m_context);
        return operation->Execute(*workbook) ? OperationResult::Succeeded : OperationResult::Failed;
    }

    RunContext& m_context;
    IRunHost& m_host;
    IProjectDocument& m_document;
    CVexApplication& m_application;
    const int m_operationCount;
};

}  // namespace

bool RunBatch(RunContext& context) {
    IRunHost* host = context.MainWindow;
    if (!host) return false;
    IProjectDocument& document = host->GetDocument();
    if (document.GetFileCount() == 0 || document.GetOperationCount() == 0) return false;

    // Initialises COM on this thread and starts a new instance. An instance
    // that cannot be started leaves the wrapper empty: every file then fails
    // to open and ends with "Fail".
    auto application = std::make_unique<CVexApplication>();
    host->SetRunning(true);
    application->Visible(false);
    const bool displayAlerts = application->DisplayAlerts();
    application->DisplayAlerts(false);

    CBatchRun(context, *host, *application).RunFiles();

    application->DisplayAlerts(displayAlerts);
    application->Quit();
    application.reset();
    host->SetRunning(false);
    return true;
}

DWORD WINAPI RunBatchThread(LPVOID context) {
    return RunBatch(*static_cast<RunContext*>(context)) ? 1 : 0;
}
