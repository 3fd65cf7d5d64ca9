#include "engine/ProjectFile.h"

#include "engine/ProjectText.h"
#include "util/Text.h"

#include <filesystem>
#include <fstream>

namespace {

bool IsBlockHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

void ReadFileBlock(IProjectDocument& document, std::istream& in) {
    CBatchFile file;
    if (file.Load(in)) document.AddFile(file);
}

void ReadOperationBlock(IProjectDocument& document, std::istream& in, OperationFactory createOperation) {
    std::string typeLine;
    ReadProjectLine(in, typeLine);
    // A block whose type code names no operation is skipped line by line by
    // the caller, which finds nothing but its end line.
    std::unique_ptr<BatchOperation> operation = createOperation(TextToInt(typeLine));
    if (!operation) return;
    operation->Load(in);
    document.AppendOperation(std::move(operation));
}

}  // namespace

bool LoadProject(IProjectDocument& document, const std::wstring& path, OperationFactory createOperation) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return false;
    ReadProject(document, in, createOperation);
    return true;
}

void ReadProject(IProjectDocument& document, std::istream& in, OperationFactory createOperation) {
    std::string line;
    while (ReadProjectLine(in, line)) {
        if (!IsBlockHeader(line)) continue;
        if (line == CBatchFile::kBlockHeader)
            ReadFileBlock(document, in);
        else if (line == BatchOperation::kBlockHeader)
            ReadOperationBlock(document, in, createOperation);
        // Any other bracketed line, an "[Options]" block among them, is ignored.
    }
}

bool SaveProject(IProjectDocument& document, const std::wstring& path) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    WriteProject(document, out);
    out.close();  // flushes; a failed flush or close sets failbit
    if (out.fail()) return false;
    document.SetSaved(true);
    return true;
}

void WriteProject(const IProjectDocument& document, std::ostream& out) {
    for (std::size_t i = 0; i < document.GetFileCount(); ++i) document.GetFile(i)->Save(out);
    for (std::size_t i = 0; i < document.GetOperationCount(); ++i) document.GetOperation(i)->Save(out);
}

void ClearProject(IProjectDocument& document) {
    document.RemoveAllFiles();
    document.RemoveAllOperations();
    document.SetProjectPath(kUntitledProjectPath);
    document.SetSaved(true);
}
