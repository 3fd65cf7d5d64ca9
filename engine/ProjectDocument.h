// The project document: the file list (entries in row order), the operation
// list (owned, in execution order), the project path and the saved flag.
//
// IProjectDocument is what the project file, the runner and a console front
// end need of a project. CProjectDocument keeps everything in memory; the
// main window may hold one and let its views show it, or implement the
// interface over lists of its own.
#pragma once
#include "engine/BatchFile.h"
#include "engine/BatchOperation.h"
#include "engine/QuorvelOptions.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Path of a project that has not been saved to a file yet.
inline constexpr wchar_t kUntitledProjectPath[] = L"Untitle.pxl";

class IProjectDocument {
public:
    virtual ~IProjectDocument() = default;

    virtual std::size_t GetFileCount() const = 0;
    // Null outside the list.
    virtual CBatchFile* GetFile(std::size_t index) = 0;
    virtual const CBatchFile* GetFile(std::size_t index) const = 0;
    // Appends a copy with its list index set to its row; false (nothing
    // added) when an entry with exactly the same path is already listed.
    virtual bool AddFile(const CBatchFile& file) = 0;
    virtual void RemoveAllFiles() = 0;

    virtual std::size_t GetOperationCount() const = 0;
    // Null outside the list. The list keeps ownership.
    virtual BatchOperation* GetOperation(std::size_t index) const = 0;
    // Takes ownership and appends; false for null.
    virtual bool AppendOperation(std::unique_ptr<BatchOperation> operation) = 0;
    virtual void RemoveAllOperations() = 0;

    // The options the project is run with.
    virtual CQuorvelOptions& GetOptions() = 0;
    virtual const CQuorvelOptions& GetOptions() const = 0;

    virtual const std::wstring& GetProjectPath() const = 0;
    virtual void SetProjectPath(std::wstring path) = 0;
    // False after any change that the project file has not received yet.
    virtual bool IsSaved() const = 0;
    virtual void SetSaved(bool saved) = 0;
};

class CProjectDocument : public IProjectDocument {
public:
    std::size_t GetFileCount() const override { return m_files.size(); }
    CBatchFile* GetFile(std::size_t index) override;
    const CBatchFile* GetFile(std::size_t index) const override;
    bool AddFile(const CBatchFile& file) override;
    void RemoveAllFiles() override { m_files.clear(); }

    std::size_t GetOperationCount() const override { return m_operations.size(); }
    BatchOperation* GetOperation(std::size_t index) const override;
    bool AppendOperation(std::unique_ptr<BatchOperation> operation) override;
    void RemoveAllOperations() override { m_operations.clear(); }

    CQuorvelOptions& GetOptions() override { return m_options; }
    const CQuorvelOptions& GetOptions() const override { return m_options; }

    const std::wstring& GetProjectPath() const override { return m_projectPath; }
    void SetProjectPath(std::wstring path) override { m_projectPath = std::move(path); }
    bool IsSaved() const override { return m_saved; }
    void SetSaved(bool saved) override { m_saved = saved; }

private:
    std::vector<CBatchFile> m_files;
    std::vector<std::unique_ptr<BatchOperation>> m_operations;
    // A console has no spreadsheet version at hand when the project is made:
    // it saves text sources as .xlsx, as every current version does.
    CQuorvelOptions m_options{12};
    std::wstring m_projectPath = kUntitledProjectPath;
    bool m_saved = true;
};
