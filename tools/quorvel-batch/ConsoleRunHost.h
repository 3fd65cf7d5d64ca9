// The window of a batch run, for a console: each status change is printed
// as "path: status" the moment the runner shows it.
#pragma once
#include "engine/ProjectDocument.h"
#include "engine/RunContext.h"

#include <string>
#include <vector>

class CConsoleRunHost : public IRunHost {
public:
    explicit CConsoleRunHost(IProjectDocument& document);

    IProjectDocument& GetDocument() override { return m_document; }
    // Prints the entry's status when it differs from the last one printed
    // (or loaded): the runner also refreshes rows whose status it left as it
    // was.
    void RefreshFileStatus(std::size_t index) override;
    void SetRunning(bool) override {}
    HWND GetOwnerWindow() const override { return nullptr; }

private:
    IProjectDocument& m_document;
    std::vector<std::wstring> m_shownStatus;  // by file index
};
