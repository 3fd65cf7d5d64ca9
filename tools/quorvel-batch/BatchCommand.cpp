#include "BatchCommand.h"

#include "ConsoleOutput.h"
#include "ConsoleRunHost.h"
#include "ConsoleStop.h"
#include "automation/ExcelPresence.h"
#include "engine/ProjectDocument.h"
#include "engine/RunWorker.h"
#include "engine/StatusWords.h"
#include "util/Text.h"

#include <string_view>

namespace {

bool IsCompleted(const CBatchFile& file) { return StartsWithNoCase(file.GetStatus(), StatusWords::kCompleted); }

// One line per file, its status first, then the notes of this run indented.
bool ReportFiles(const IProjectDocument& document) {
    bool allCompleted = true;
    PrintLine(L"");
    for (std::size_t index = 0; index < document.GetFileCount(); ++index) {
        const CBatchFile& file = *document.GetFile(index);
        allCompleted = allCompleted && IsCompleted(file);
        std::wstring status = file.GetStatus();
        if (status.size() < 20) status.resize(20, L' ');
        PrintLine(status + L" " + file.GetPath());
        std::wstring_view notes = file.GetNote();
        while (!notes.empty()) {
            const std::size_t end = notes.find(L'\n');
            PrintLine(L"    " + std::wstring(notes.substr(0, end)));
            notes.remove_prefix(end == std::wstring_view::npos ? notes.size() : end + 1);
        }
    }
    return allCompleted;
}

// Runs the whole project on a worker thread and waits for it. The console
// host prints on the worker itself, so there are no messages to dispatch.
void RunToEnd(IProjectDocument& document) {
    CConsoleRunHost host(document);
    CRunWorker worker;
    if (!worker.Run(g_runContext, host)) return;
    WaitForSingleObject(worker.GetThreadHandle(), INFINITE);
}

}  // namespace

bool ParseBatchCommandLine(int count, const wchar_t* const* arguments, BatchCommandLine& commandLine) {
    commandLine = {};
    for (int i = 0; i < count; ++i) {
        const std::wstring_view argument = arguments[i];
        if (argument == L"--save" && !commandLine.Save)
            commandLine.Save = true;
        else if (!argument.empty() && argument[0] != L'-' && commandLine.ProjectPath.empty())
            commandLine.ProjectPath = argument;
        else
            return false;
    }
    return !commandLine.ProjectPath.empty();
}

int RunBatchCommand(const BatchCommandLine& commandLine, OperationFactory createOperation) {
    CProjectDocument document;
    if (!LoadProject(document, commandLine.ProjectPath, createOperation)) {
        PrintErrorLine(L"Can not read the project " + commandLine.ProjectPath);
        return BatchExit::kCannotRun;
    }
    if (document.GetFileCount() == 0 || document.GetOperationCount() == 0) {
        PrintErrorLine(L"Nothing to run: the project has no files or no operations");
        return BatchExit::kCannotRun;
    }
    if (!IsExcelInstalled()) {
        PrintErrorLine(std::wstring(L"The spreadsheet application is not installed (") + kExcelProgId + L")");
        return BatchExit::kCannotRun;
    }

    RunToEnd(document);
    const bool allCompleted = ReportFiles(document);

    if (commandLine.Save && !SaveProject(document, commandLine.ProjectPath)) {
        PrintErrorLine(L"Can not write the project " + commandLine.ProjectPath);
        return BatchExit::kCannotRun;
    }
    return allCompleted ? BatchExit::kAllCompleted : BatchExit::kNotAllCompleted;
}

int BatchMain(int count, const wchar_t* const* arguments, OperationFactory createOperation) {
    BatchCommandLine commandLine;
    if (!ParseBatchCommandLine(count, arguments, commandLine)) {
        PrintErrorLine(kBatchUsage);
        return BatchExit::kCannotRun;
    }
    InstallConsoleStopHandler();
    return RunBatchCommand(commandLine, createOperation);
}
