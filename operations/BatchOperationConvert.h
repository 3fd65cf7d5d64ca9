// Saves a copy of the workbook, or one file per worksheet, in another file
// format beside the source workbook. The source itself is not saved.
#pragma once
#include "engine/BatchOperation.h"

#include <string>

class CVexSheet;

// What to do when the output file already exists.
enum class FileConflict : int {
    Overwrite = 0,
    Skip = 1,    // save only when the output file does not exist yet
    Rename = 2,  // save under the first free name with "_001", "_002", ...
};

class BatchOperationConvert : public BatchOperation {
public:
    int GetTypeCode() const override { return OperationType::kConvert; }
    const wchar_t* GetTypeName() const override { return L"File Conversion"; }

    // False, with a line in the error text, when the format is not one of the
    // output-format table, when no worksheet is to be saved, when no free
    // numbered name is left, or when a save fails.
    bool Execute(CVexBook& workbook) override;

    // The output format (a file-format code of the output-format table).
    virtual void SetOperationFlag(int code) { outputFormat_ = code; }
    virtual int GetOperationFlag() const { return outputFormat_; }

    FileConflict GetFileConflict() const { return fileConflict_; }
    void SetFileConflict(FileConflict conflict) { fileConflict_ = conflict; }

protected:
    void ParseField(std::string_view line) override;
    void WriteFields(std::ostream& out) const override;

private:
    bool SaveWorkbook(CVexBook& workbook, const std::wstring& stemPath, const wchar_t* extension);
    bool SaveWorksheets(CVexBook& workbook, const std::wstring& stemPath, const wchar_t* extension);
    // The path to save under by the conflict rule: the wanted one, a free
    // numbered one, or empty when nothing is to be saved (Skip, or no free
    // name, which is reported).
    std::wstring ResolveTarget(const std::wstring& wanted);

    int outputFormat_ = 56;
    FileConflict fileConflict_ = FileConflict::Overwrite;
};
