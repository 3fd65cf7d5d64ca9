/*
 * Keeps the project's files and operations in memory behind IProjectDocument, with index access
 * that returns null past the end.
 */
#include "engine/ProjectDocument.h"

#include <algorithm>

CBatchFile* CProjectDocument::GetFile(std::size_t index) {
    return index < m_files.size() ? &m_files[index] : nullptr;
}

const CBatchFile* CProjectDocument::GetFile(std::size_t index) const {
    return index < m_files.size() ? &m_files[index] : nullptr;
}

bool CProjectDocument::AddFile(const CBatchFile& file) {
    // A linear scan comparing paths exactly, so the same file written with different letter case
    // counts as a different entry.
    const bool listed = std::any_of(m_files.begin(), m_files.end(), [&](const CBatchFile& entry) {
        return entry.GetPath() == file.GetPath();
    });
    if (listed) return false;
    m_files.push_back(file);
    // The new entry's list index is its row: the third entry added gets 2.
    m_files.back().SetListIndex(static_cast<int>(m_files.size() - 1));
    return true;
}

BatchOperation* CProjectDocument::GetOperation(std::size_t index) const {
    return index < m_operations.size() ? m_operations[index].get() : nullptr;
}

bool CProjectDocument::AppendOperation(std::unique_ptr<BatchOperation> operation) {
    if (!operation) return false;
    m_operations.push_back(std::move(operation));
    return true;
}
