#include "engine/RunBatch.h"

#include "automation/CloseIfOpenElsewhere.h"
#include "automation/Dispatch.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "engine/BatchFile.h"
#include "engine/ProjectDocument.h"
#include "engine/RunTargets.h"
#include "engine/StatusWords.h"
#include "util/Text.h"

#include <memory>

namespace {

constexpr wchar_t kCanNotOpenNote[] = L"Can not Open Workbook [%s]\n";
constexpr wchar_t kNotStartedNote[] = L"The spreadsheet application could not be started\n";
constexpr wchar_t kServerLostNote[] = L"The spreadsheet application stopped responding\n";
constexpr wchar_t kRestartFailed[] =
    L"The spreadsheet application stopped responding and could not be started again; the run stopped. "
    L"The files not reached keep their statuses.";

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

// A new hidden instance with its alerts off for the whole run. The setting
// the instance started with is kept in displayAlerts.
std::unique_ptr<CVexApplication> StartApplication(bool& displayAlerts) {
    auto application = std::make_unique<CVexApplication>();
    if (!application->IsValid()) return application;
    application->Visible(false);
    displayAlerts = application->DisplayAlerts();
    application->DisplayAlerts(false);
    return application;
}

// Gives the instance its alert setting back and ends it.
void EndApplication(std::unique_ptr<CVexApplication>& application, bool displayAlerts) {
    if (!application) return;
    if (!WasServerLost()) application->DisplayAlerts(displayAlerts);
    application->Quit();
    application.reset();
}

// One run over the project's files, in the worker's application instance,
// which it replaces once when that instance stops responding.
class CBatchRun {
public:
    CBatchRun(RunContext& context, IRunHost& host, std::unique_ptr<CVexApplication>& application,
              bool& displayAlerts)
        : context_(context),
          host_(host),
          document_(host.GetDocument()),
          application_(application),
          displayAlerts_(displayAlerts),
          operationCount_(static_cast<int>(document_.GetOperationCount())) {}

    void RunFiles() {
        for (std::size_t index = 0; index < document_.GetFileCount(); ++index) {
            CBatchFile& file = *document_.GetFile(index);
            if (context_.IsStopRequested()) {
                MarkNotStarted(file, index);
                return;
            }
            if (IsFinished(file.GetStatus())) continue;
            const std::wstring statusBefore = file.GetStatus();
            const FileOutcome outcome = RunFile(file, index);
            if (file.GetStatus() != statusBefore) host_.FileFinished(index);
            if (outcome == FileOutcome::Stopping) return;
            if (StopsAfterFailure(file)) return;
            if ((outcome == FileOutcome::ServerLost || WasServerLost()) && !Restart()) return;
        }
    }

private:
    enum class OperationResult { Succeeded, Failed, NotOpened, ServerLost };
    enum class FileOutcome { Done, Stopping, ServerLost };

    // The next entry in line when a stop is seen between files records it
    // with "Stop", unless that would lose what it holds: a finished entry or
    // one that resumes at a later operation keeps its status.
    void MarkNotStarted(CBatchFile& file, std::size_t index) {
        const std::wstring& status = file.GetStatus();
        if (IsFinished(status) || FirstOperationNumber(status, operationCount_) != 1) return;
        const bool changed = status != StatusWords::kStop;
        file.SetStatus(StatusWords::kStop);
        file.AppendNote(StatusWords::kStop);
        host_.RefreshFileStatus(index);
        if (changed) host_.FileFinished(index);
    }

    // "Stop" as the error action ends the run after the first file that
    // failed; the files after it keep their statuses.
    bool StopsAfterFailure(const CBatchFile& file) const {
        return document_.GetOptions().GetErrorAction() == CQuorvelOptions::kStopOnError &&
               file.GetStatus() == StatusWords::kFail;
    }

    FileOutcome RunFile(CBatchFile& file, std::size_t index) {
        int first = FirstOperationNumber(file.GetStatus(), operationCount_);
        const WorkFile work = PrepareWorkFile(*application_, file, document_.GetOptions(), first > 1);
        if (WasServerLost()) {
            ServerLost(file);
            file.SetStatus(StatusWords::kFail);
            host_.RefreshFileStatus(index);
            return FileOutcome::ServerLost;
        }
        if (work.Path.empty()) {
            file.AppendNote(work.Error + L"\n");
            file.SetStatus(StatusWords::kFail);
            host_.RefreshFileStatus(index);
            return FileOutcome::Done;
        }
        if (work.Fresh) first = 1;  // a new copy has none of the earlier operations' changes

        bool failed = false;
        FileOutcome outcome = FileOutcome::Done;
        for (int number = first; number <= operationCount_; ++number) {
            if (context_.IsStopRequested()) {
                MarkStoppedAt(file, number, operationCount_);
                outcome = FileOutcome::Stopping;
                break;
            }
            const OperationResult result = RunOperation(file, work.Path, number);
            if (result != OperationResult::Succeeded) {
                failed = true;
                if (result == OperationResult::Failed) {
                    file.SetStatus(FormatText(StatusWords::kErrorStop, number, operationCount_));
                    host_.RefreshFileStatus(index);
                }
                if (result == OperationResult::ServerLost) outcome = FileOutcome::ServerLost;
                break;
            }
            // A stop or quit seen after the last operation finishes the file:
            // every operation has run, and "Stop at: n+1/n" would run them
            // all again. Before that, either records where to resume.
            if (context_.IsStopRequested() && number < operationCount_) {
                MarkStoppedAt(file, number + 1, operationCount_);
                outcome = FileOutcome::Stopping;
                break;
            }
            file.SetStatus(FormatText(StatusWords::kProcessing, number, operationCount_));
            host_.RefreshFileStatus(index);
        }
        if (outcome != FileOutcome::Stopping) file.SetStatus(failed ? StatusWords::kFail : StatusWords::kCompleted);
        host_.RefreshFileStatus(index);
        return outcome;
    }

    // Opens the workbook at path (the entry's source or the file made for
    // it), runs operation `number` on it and closes it unsaved; the
    // operation saved what it changed.
    OperationResult RunOperation(CBatchFile& file, const std::wstring& path, int number) {
        CloseIfOpenElsewhere(path);
        ClearLastDispatchFailure();
        std::unique_ptr<CVexBook> workbook(application_->Open(path));
        if (WasServerLost()) return ServerLost(file);
        if (!workbook) {
            file.AppendNote(FormatText(kCanNotOpenNote, path.c_str()));
            file.AppendNote(application_->IsValid() ? DescribeLastCallError() + L"\n" : kNotStartedNote);
            return OperationResult::NotOpened;
        }
        BatchOperation* operation = document_.GetOperation(static_cast<std::size_t>(number - 1));
        if (!operation) return OperationResult::Failed;  // the list shrank under the run
        operation->SetRunContext(&context_);
        const bool succeeded = operation->Execute(*workbook);
        const bool lostDuringExecute = WasServerLost();
        workbook.reset();
        // A death while closing leaves what the operation saved; the next
        // call shows it.
        if (lostDuringExecute) return ServerLost(file);
        if (succeeded) return OperationResult::Succeeded;
        const std::wstring& error = operation->GetErrorText();
        file.AppendNote(FormatText(L"Operation %d (%s): ", number, operation->GetTypeName()));
        file.AppendNote(error.empty() ? L"failed without giving a reason\n" : error);
        if (!error.empty() && error.back() != L'\n') file.AppendNote(L"\n");
        return OperationResult::Failed;
    }

    OperationResult ServerLost(CBatchFile& file) {
        file.AppendNote(kServerLostNote);
        return OperationResult::ServerLost;
    }

    // One new instance per run after the first stopped responding. False,
    // with the host told why, when there is none.
    bool Restart() {
        EndApplication(application_, displayAlerts_);
        ClearServerLost();
        if (!restarted_) {
            restarted_ = true;
            application_ = StartApplication(displayAlerts_);
            if (application_->IsValid() && !WasServerLost()) return true;
        }
        host_.RunAborted(kRestartFailed);
        return false;
    }

    RunContext& context_;
    IRunHost& host_;
    IProjectDocument& document_;
    std::unique_ptr<CVexApplication>& application_;
    bool& displayAlerts_;
    const int operationCount_;
    bool restarted_ = false;
};

}  // namespace

bool RunBatch(RunContext& context) {
    IRunHost* host = context.MainWindow;
    if (!host) return false;
    IProjectDocument& document = host->GetDocument();
    if (document.GetFileCount() == 0 || document.GetOperationCount() == 0) return false;
    // A save folder that cannot take the results ends the run before any
    // file is touched: the files would otherwise be changed in place.
    if (const std::wstring problem = CheckSaveFolder(document.GetOptions()); !problem.empty()) {
        host->RunAborted(problem);
        host->SetRunning(false);
        return true;
    }

    // Initialises COM on this thread and starts a new instance. An instance
    // that cannot be started leaves the wrapper empty: every file then fails
    // to open and ends with "Fail".
    ClearServerLost();
    bool displayAlerts = true;
    std::unique_ptr<CVexApplication> application = StartApplication(displayAlerts);
    host->SetRunning(true);

    CBatchRun(context, *host, application, displayAlerts).RunFiles();

    EndApplication(application, displayAlerts);
    host->SetRunning(false);
    return true;
}

DWORD WINAPI RunBatchThread(LPVOID context) {
    return RunBatch(*static_cast<RunContext*>(context)) ? 1 : 0;
}
