/*
 * Adapts the two list views to the project-document interface. File and operation calls forward
 * unchanged to the views, so the document keeps no copy of either list, while options, project
 * path and saved flag live in the document itself.
 */
#include "ui/mainframe/FrameDocument.h"

#include "ui/views/ListViewFile.h"
#include "ui/views/ListViewOperation.h"

std::size_t CFrameDocument::GetFileCount() const { return files_.GetFileCount(); }
CBatchFile* CFrameDocument::GetFile(std::size_t index) { return files_.GetFile(index); }
const CBatchFile* CFrameDocument::GetFile(std::size_t index) const { return files_.GetFile(index); }
bool CFrameDocument::AddFile(const CBatchFile& file) { return files_.AddEntry(file); }
void CFrameDocument::RemoveAllFiles() { files_.DeleteAll(); }

std::size_t CFrameDocument::GetOperationCount() const { return operations_.GetOperationCount(); }
BatchOperation* CFrameDocument::GetOperation(std::size_t index) const { return operations_.GetOperation(index); }

// Ownership of the operation passes to the operation view's Append.
bool CFrameDocument::AppendOperation(std::unique_ptr<BatchOperation> operation) {
    return operations_.Append(std::move(operation));
}

void CFrameDocument::RemoveAllOperations() { operations_.DeleteAll(); }
