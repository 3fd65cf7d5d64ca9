// Stand-ins for a batch run's surroundings: a window that records what the
// runner shows, operations that record where they ran and can fail or ask
// for a stop while executing, and a folder of real workbooks.
#pragma once
#include "engine/BatchOperation.h"
#include "engine/ProjectDocument.h"
#include "engine/RunContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace runtest {

// "workbook-name label" per Execute, in order.
using Journal = std::vector<std::wstring>;

class CRecordingHost : public IRunHost {
public:
    CProjectDocument Document;
    std::vector<std::wstring> Shown;  // "index:status" per refresh
    std::vector<bool> RunningSwitches;
    std::vector<std::size_t> Finished;  // per FileFinished
    std::vector<std::wstring> Aborts;   // per RunAborted
    // Called after each refresh is recorded, as a user pressing Stop would.
    std::function<void(std::size_t index, const std::wstring& status)> OnRefresh;

    IProjectDocument& GetDocument() override { return Document; }
    void RefreshFileStatus(std::size_t index) override;
    void SetRunning(bool running) override { RunningSwitches.push_back(running); }
    HWND GetOwnerWindow() const override { return nullptr; }
    void FileFinished(std::size_t index) override { Finished.push_back(index); }
    void RunAborted(const std::wstring& message) override { Aborts.push_back(message); }

    std::vector<std::wstring> Statuses() const;
};

class CScriptedOperation : public BatchOperation {
public:
    CScriptedOperation(Journal& journal, std::wstring label) : m_journal(journal), m_label(std::move(label)) {}

    CScriptedOperation& Failing() {
        m_fails = true;
        return *this;
    }
    // Stores the request in the run context during the next Execute only.
    CScriptedOperation& RequestingOnce(std::int32_t request) {
        m_request = request;
        return *this;
    }

    bool Execute(CVexBook& workbook) override;

private:
    Journal& m_journal;
    std::wstring m_label;
    bool m_fails = false;
    std::int32_t m_request = RunContext::kNoRequest;
};

// Copies a small fixture workbook into the folder under a new name.
std::wstring CopyWorkbook(const std::wstring& folder, const std::wstring& name);

}  // namespace runtest
