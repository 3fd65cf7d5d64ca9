// The window of a batch run, for a console: each status change is printed
// as "path: status" the moment the runner shows it, and with a project path
// to save to, the project is written after every file the run finished.
#pragma once
#include "engine/ProjectDocument.h"
#include "engine/RunContext.h"

#include <string>
#include <vector>

class CConsoleRunHost : public IRunHost {
public:
    // savePath empty: nothing is saved during the run. A failed save asks
    // the context's run to stop.
    CConsoleRunHost(IProjectDocument& document, RunContext& context, std::wstring savePath);

    IProjectDocument& GetDocument() override { return document_; }
    // Prints the entry's status when it differs from the last one printed
    // (or loaded): the runner also refreshes rows whose status it left as it
    // was.
    void RefreshFileStatus(std::size_t index) override;
    void SetRunning(bool) override {}
    HWND GetOwnerWindow() const override { return nullptr; }
    // Saves the project; when that fails, says why and stops the run, which
    // could otherwise not resume where it ends.
    void FileFinished(std::size_t index) override;
    void RunAborted(const std::wstring& message) override;

    // Why the run ended early or a save failed; empty when neither happened.
    const std::wstring& GetFailure() const { return failure_; }

private:
    IProjectDocument& document_;
    RunContext& context_;
    std::wstring savePath_;
    std::vector<std::wstring> shownStatus_;  // by file index
    std::wstring failure_;
};
