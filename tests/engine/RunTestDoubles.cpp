/*
 * Implements the recording host and the scripted operation that the runner tests use. The host
 * records each refreshed status as "index:status" and then calls the test's hook. Each scripted
 * operation journals the workbook name with its label, can store one request in its run context,
 * and fails when told to. CopyWorkbook provides writable copies of a fixture workbook.
 */
#include "engine/RunTestDoubles.h"

#include "automation/VexBook.h"
#include "support/TestPaths.h"

#include <windows.h>

#include <stdexcept>

namespace runtest {

void CRecordingHost::RefreshFileStatus(std::size_t index) {
    const std::wstring status = Document.GetFile(index)->GetStatus();
    Shown.push_back(std::to_wstring(index) + L":" + status);
    // The hook runs after the status is recorded, so a stop it stores takes effect after that
    // refresh, much as a user reacts to the screen.
    if (OnRefresh) OnRefresh(index, status);
}

std::vector<std::wstring> CRecordingHost::Statuses() const {
    std::vector<std::wstring> statuses;
    for (std::size_t i = 0; i < Document.GetFileCount(); ++i) statuses.push_back(Document.GetFile(i)->GetStatus());
    return statuses;
}

bool CScriptedOperation::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    std::wstring name;
    workbook.Name(name);
    m_journal.push_back(name + L" " + m_label);
    // Without a run context the request is kept for a later Execute.
    if (m_request != RunContext::kNoRequest && GetRunContext()) {
        GetRunContext()->StopRequest.store(m_request);
        // Clearing the request makes it fire once, so later files that run this operation do not
        // store it again.
        m_request = RunContext::kNoRequest;
    }
    return !m_fails;
}

std::wstring CopyWorkbook(const std::wstring& folder, const std::wstring& name) {
    const std::wstring target = folder + L"\\" + name;
    if (!CopyFileW(testsupport::FixturePath(L"openpyxl_simple.xlsx").c_str(), target.c_str(), FALSE))
        throw std::runtime_error("cannot copy the fixture workbook");
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);  // fixtures are read-only
    return target;
}

}  // namespace runtest
