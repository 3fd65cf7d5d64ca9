/*
 * The constructor records the status each file was loaded with. RefreshFileStatus prints a file
 * only when its status differs from that record. FileFinished marks the document unsaved and then
 * saves it, but only when a save path was given and no failure is recorded yet. A failed save goes
 * through RunAborted, which keeps and prints the message, and then the context's stop request is
 * set.
 */
#include "ConsoleRunHost.h"

#include "ConsoleOutput.h"
#include "engine/ProjectFile.h"

#include <utility>

CConsoleRunHost::CConsoleRunHost(IProjectDocument& document, RunContext& context, std::wstring savePath)
    : document_(document), context_(context), savePath_(std::move(savePath)) {
    for (std::size_t index = 0; index < document.GetFileCount(); ++index)
        shownStatus_.push_back(document.GetFile(index)->GetStatus());
}

void CConsoleRunHost::RefreshFileStatus(std::size_t index) {
    const CBatchFile* file = document_.GetFile(index);
    // An index beyond the files counted at construction, or a null file, prints nothing.
    if (!file || index >= shownStatus_.size() || shownStatus_[index] == file->GetStatus()) return;
    shownStatus_[index] = file->GetStatus();
    PrintLine(file->GetPath() + L": " + file->GetStatus());
}

void CConsoleRunHost::FileFinished(std::size_t) {
    document_.SetSaved(false);
    if (savePath_.empty() || !failure_.empty()) return;
    const ProjectSaveResult saved = SaveProject(document_, savePath_);
    if (saved) return;
    RunAborted(saved.Error);
    context_.StopRequest.store(RunContext::kStop);
}

void CConsoleRunHost::RunAborted(const std::wstring& message) {
    failure_ = message;
    PrintErrorLine(message);
}
