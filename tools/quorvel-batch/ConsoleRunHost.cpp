#include "ConsoleRunHost.h"

#include "ConsoleOutput.h"

CConsoleRunHost::CConsoleRunHost(IProjectDocument& document) : m_document(document) {
    for (std::size_t index = 0; index < document.GetFileCount(); ++index)
        m_shownStatus.push_back(document.GetFile(index)->GetStatus());
}

void CConsoleRunHost::RefreshFileStatus(std::size_t index) {
    const CBatchFile* file = m_document.GetFile(index);
    if (!file || index >= m_shownStatus.size() || m_shownStatus[index] == file->GetStatus()) return;
    m_shownStatus[index] = file->GetStatus();
    PrintLine(file->GetPath() + L": " + file->GetStatus());
}
