#include "converter/ConverterRun.h"

#include "automation/VexApplication.h"
#include "engine/StatusWords.h"
#include "ui/views/ListViewFile.h"
#include "util/Text.h"

#include <memory>

namespace {

// The status of the row whose file is being processed.
constexpr wchar_t kProcessingStatus[] = L"Processing";
// The list's Target File column.
constexpr int kTargetColumn = 3;

// Rows whose status begins with one of these are not processed again.
bool IsFinished(const std::wstring& status) {
    return StartsWithNoCase(status, StatusWords::kFail) || StartsWithNoCase(status, StatusWords::kCompleted);
}

}  // namespace

CConverterRun::~CConverterRun() {
    stopRequested_ = true;
    if (worker_.joinable()) worker_.join();
}

bool CConverterRun::Start(HWND dialog, CListViewFile& files, FileWork work) {
    if (IsRunning()) return false;
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < files.GetFileCount(); ++i) {
        CBatchFile& file = *files.GetFile(i);
        file.ClearTargets();
        files.SetItemText(static_cast<int>(i), kTargetColumn, L"");
        if (!IsFinished(file.GetStatus())) jobs.push_back({static_cast<int>(i), file.GetPath()});
    }
    if (jobs.empty()) return false;
    stopRequested_ = false;
    worker_ = std::thread(&CConverterRun::Run, this, dialog, std::move(jobs), std::move(work));
    return true;
}

// On the worker thread: one spreadsheet application for the whole run, made
// and quit here because it belongs to the thread that starts it.
void CConverterRun::Run(HWND dialog, std::vector<Job> jobs, FileWork work) {
    {
        CVexApplication application;
        application.Visible(false);
        for (const Job& job : jobs) {
            if (stopRequested_) break;
            PostMessageW(dialog, kRowMessage, static_cast<WPARAM>(job.Row), 0);
            auto result = std::make_unique<ConverterResult>();
            if (application.IsValid())
                *result = work(application, job.Source);
            else
                result->AddError(L"The spreadsheet application could not be started");
            // The dialog takes the result over once the message is posted.
            if (PostMessageW(dialog, kRowMessage, static_cast<WPARAM>(job.Row),
                             reinterpret_cast<LPARAM>(result.get())))
                result.release();
        }
        if (application.IsValid()) application.Quit();
    }
    PostMessageW(dialog, kDoneMessage, 0, 0);
}

void CConverterRun::Finish() {
    if (worker_.joinable()) worker_.join();
}

void CConverterRun::Abandon(HWND dialog) {
    RequestStop();
    Finish();
    MSG message;
    while (PeekMessageW(&message, dialog, kRowMessage, kRowMessage, PM_REMOVE))
        delete reinterpret_cast<const ConverterResult*>(message.lParam);
}

void CConverterRun::ShowRowMessage(CListViewFile& files, WPARAM wParam, LPARAM lParam) {
    std::unique_ptr<const ConverterResult> result(reinterpret_cast<const ConverterResult*>(lParam));
    const int row = static_cast<int>(wParam);
    CBatchFile* file = files.GetFile(static_cast<std::size_t>(row));
    if (!file) return;
    if (!result) {
        file->SetStatus(kProcessingStatus);
    } else {
        for (const std::wstring& target : result->Targets) file->AddTarget(target);
        file->AppendNote(result->ErrorText);
        file->SetStatus(result->Completed ? StatusWords::kCompleted : StatusWords::kFail);
        files.SetItemText(row, kTargetColumn, result->FileListText);
    }
    files.RefreshStatus(row);
}
