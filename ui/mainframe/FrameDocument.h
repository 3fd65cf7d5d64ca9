// The main window's project as the project file and the runner see it: the
// file list and the operation list are the window's two views, beside the
// options, the project path and the saved flag.
#pragma once
#include "engine/ProjectDocument.h"

#include <functional>

class CListViewFile;
class CListViewOperation;

class CFrameDocument : public IProjectDocument {
public:
    CFrameDocument(CListViewFile& files, CListViewOperation& operations) : files_(files), operations_(operations) {}

    std::size_t GetFileCount() const override;
    CBatchFile* GetFile(std::size_t index) override;
    const CBatchFile* GetFile(std::size_t index) const override;
    bool AddFile(const CBatchFile& file) override;
    void RemoveAllFiles() override;

    std::size_t GetOperationCount() const override;
    BatchOperation* GetOperation(std::size_t index) const override;
    bool AppendOperation(std::unique_ptr<BatchOperation> operation) override;
    void RemoveAllOperations() override;

    CQuorvelOptions& GetOptions() override { return options_; }
    const CQuorvelOptions& GetOptions() const override { return options_; }

    const std::wstring& GetProjectPath() const override { return projectPath_; }
    void SetProjectPath(std::wstring path) override { projectPath_ = std::move(path); }
    bool IsSaved() const override { return saved_; }
    void SetSaved(bool saved) override { saved_ = saved; }

private:
    CListViewFile& files_;
    CListViewOperation& operations_;
    CQuorvelOptions options_;
    std::wstring projectPath_ = kUntitledProjectPath;
    bool saved_ = true;
};
