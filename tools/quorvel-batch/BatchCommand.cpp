/*
 * Console batch command. BatchMain parses the arguments, then either prints the project's options
 * or runs the project. A run goes through LoadForRun, a check that the project can be written when
 * saving, and a check that the spreadsheet application is installed. It then runs every file on a
 * CRunWorker, prints a report per file, and saves the statuses if asked and allowed. Exit codes:
 * kCannotRun for a bad command line, a refused load, a host failure or a failed save. Otherwise
 * kAllCompleted or kNotAllCompleted, depending on whether every file's status begins with the
 * completed word.
 */
#include "BatchCommand.h"

#include "ConsoleOutput.h"
#include "ConsoleRunHost.h"
#include "ConsoleStop.h"
#include "OptionsReport.h"
#include "automation/ExcelPresence.h"
#include "engine/ProjectDocument.h"
#include "engine/RunWorker.h"
#include "engine/StatusWords.h"
#include "util/Text.h"

#include <string_view>
#include <utility>

namespace {

// A status counts if it begins with the completed word in any case, even with more text after it.
bool IsCompleted(const CBatchFile& file) { return StartsWithNoCase(file.GetStatus(), StatusWords::kCompleted); }

void PrintNotes(std::wstring_view notes) {
    while (!notes.empty()) {
        // Notes "a\nb" print as two indented lines. A trailing newline adds no empty line, while
        // "\n\n" inside the notes gives an empty indented one.
        const std::size_t end = notes.find(L'\n');
        PrintLine(L"    " + std::wstring(notes.substr(0, end)));
        // With no newline left, end is npos and the rest is consumed, which ends the loop.
        notes.remove_prefix(end == std::wstring_view::npos ? notes.size() : end + 1);
    }
}

// One line per file, its status first, then the notes of this run indented:
// for every file that did not complete, or for all when verbose.
bool ReportFiles(const IProjectDocument& document, bool verbose) {
    bool allCompleted = true;
    PrintLine(L"");
    for (std::size_t index = 0; index < document.GetFileCount(); ++index) {
        const CBatchFile& file = *document.GetFile(index);
        const bool completed = IsCompleted(file);
        // One file that did not complete makes the result false, but every file is still printed.
        allCompleted = allCompleted && completed;
        std::wstring status = file.GetStatus();
        // Statuses are padded to 20 columns so the paths line up; longer statuses are kept whole.
        if (status.size() < 20) status.resize(20, L' ');
        PrintLine(status + L" " + file.GetPath());
        // The copy or converted workbook the operations worked on.
        for (std::size_t target = 0; target < file.GetTargetCount(); ++target)
            PrintLine(L"    -> " + *file.GetTarget(target));
        if (verbose || !completed) PrintNotes(file.GetNote());
    }
    return allCompleted;
}

// Runs the whole project on a worker thread and waits for it. The console
// host prints on the worker itself, so there are no messages to dispatch.
void RunToEnd(CConsoleRunHost& host) {
    CRunWorker worker;
    // If the worker refuses to start, nothing is waited on and the report shows the statuses as
    // loaded.
    if (!worker.Run(g_runContext, host)) return;
    WaitForSingleObject(worker.GetThreadHandle(), INFINITE);
}

// Loads the project; on anything that keeps it from running as it stands,
// says why and gives the exit code (kAllCompleted when it may run).
int LoadForRun(CProjectDocument& document, const BatchCommandLine& commandLine, OperationFactory createOperation,
               bool& mayBeSaved) {
    const ProjectLoadResult loaded = LoadProject(document, commandLine.ProjectPath, createOperation);
    // This is set before the failure checks, so the caller sees it on every return path.
    mayBeSaved = !loaded.HasUnreadableBlocks();
    if (!loaded) {
        PrintErrorLine(loaded.Describe(commandLine.ProjectPath));
        return BatchExit::kCannotRun;
    }
    if (loaded.HasUnreadableBlocks()) {
        PrintErrorLine(loaded.Describe(commandLine.ProjectPath));
        // Without the flag, a project with unreadable blocks is not run at all, because saving it
        // would drop those blocks.
        if (!commandLine.SkipUnreadable) {
            PrintErrorLine(L"Nothing was run. Run with --skip-unreadable to run the rest; the project is then "
                           L"not saved, so that the blocks above are not lost.");
            return BatchExit::kCannotRun;
        }
        // This only warns; saving is switched off by the caller through mayBeSaved.
        if (commandLine.Save) PrintErrorLine(L"The statuses of this run will not be saved into the project.");
    }
    if (document.GetFileCount() == 0 || document.GetOperationCount() == 0) {
        PrintErrorLine(L"Nothing to run: the project has no files or no operations");
        return BatchExit::kCannotRun;
    }
    return BatchExit::kAllCompleted;
}

// Prints the options the project holds (the defaults when it has no
// [Options] block).
int ShowOptions(const BatchCommandLine& commandLine, OperationFactory createOperation) {
    CProjectDocument document;
    const ProjectLoadResult loaded = LoadProject(document, commandLine.ProjectPath, createOperation);
    // Unreadable blocks are reported, but the options are still printed; only a failed load stops
    // here.
    if (!loaded || loaded.HasUnreadableBlocks()) PrintErrorLine(loaded.Describe(commandLine.ProjectPath));
    if (!loaded) return BatchExit::kCannotRun;
    PrintLine(L"Options of " + commandLine.ProjectPath + L":");
    for (const std::wstring& line : DescribeOptions(document.GetOptions())) PrintLine(L"  " + line);
    return BatchExit::kAllCompleted;
}

}  // namespace

bool ParseBatchCommandLine(int count, const wchar_t* const* arguments, BatchCommandLine& commandLine) {
    // Resetting first keeps values from an earlier parse out of this one.
    commandLine = {};
    // std::exchange returns the old value, so a flag given twice, as in "--save --save", is
    // rejected.
    auto setOnce = [](bool& option) { return !std::exchange(option, true); };
    for (int i = 0; i < count; ++i) {
        const std::wstring_view argument = arguments[i];
        bool accepted = false;
        if (argument == L"--save")
            accepted = setOnce(commandLine.Save);
        else if (argument == L"--skip-unreadable")
            accepted = setOnce(commandLine.SkipUnreadable);
        else if (argument == L"--verbose")
            accepted = setOnce(commandLine.Verbose);
        else if (argument == L"--show-options")
            accepted = setOnce(commandLine.ShowOptions);
        else if (!argument.empty() && argument[0] != L'-' && commandLine.ProjectPath.empty())
            accepted = (commandLine.ProjectPath = argument, true);
        if (!accepted) return false;
    }
    // Flags without a project path, such as "--verbose" alone, count as a bad command line.
    return !commandLine.ProjectPath.empty();
}

int RunBatchCommand(const BatchCommandLine& commandLine, OperationFactory createOperation) {
    // --show-options skips the run, and --save, --skip-unreadable and --verbose then have no
    // effect.
    if (commandLine.ShowOptions) return ShowOptions(commandLine, createOperation);
    CProjectDocument document;
    bool mayBeSaved = true;
    if (const int refused = LoadForRun(document, commandLine, createOperation, mayBeSaved);
        refused != BatchExit::kAllCompleted)
        return refused;
    // Statuses are saved only when asked for and when no block of the project went unread.
    const bool save = commandLine.Save && mayBeSaved;
    std::wstring error;
    // This is checked before the run, so a run whose statuses could not be saved never starts.
    if (save && !CanWriteProject(commandLine.ProjectPath, error)) {
        PrintErrorLine(error);
        PrintErrorLine(L"Nothing was run: the statuses could not be saved.");
        return BatchExit::kCannotRun;
    }
    if (!IsExcelInstalled()) {
        PrintErrorLine(std::wstring(L"The spreadsheet application is not installed (") + kExcelProgId + L")");
        return BatchExit::kCannotRun;
    }

    // The host gets the project path only when saving, and an empty path otherwise.
    CConsoleRunHost host(document, g_runContext, save ? commandLine.ProjectPath : std::wstring());
    RunToEnd(host);
    const bool allCompleted = ReportFiles(document, commandLine.Verbose);

    bool saveFailed = false;
    // A document that already reports itself saved is not written again.
    if (save && !document.IsSaved()) {
        const ProjectSaveResult saved = SaveProject(document, commandLine.ProjectPath);
        if (!saved) PrintErrorLine(saved.Error);
        saveFailed = !saved;
    }
    // A host failure or a failed save gives kCannotRun even if every file completed.
    if (!host.GetFailure().empty() || saveFailed) return BatchExit::kCannotRun;
    return allCompleted ? BatchExit::kAllCompleted : BatchExit::kNotAllCompleted;
}

int BatchMain(int count, const wchar_t* const* arguments, OperationFactory createOperation) {
    BatchCommandLine commandLine;
    if (!ParseBatchCommandLine(count, arguments, commandLine)) {
        PrintErrorLine(kBatchUsage);
        return BatchExit::kCannotRun;
    }
    // The stop handler is installed only for a valid command line, and ConsoleRunEnded follows
    // every return from RunBatchCommand.
    InstallConsoleStopHandler();
    const int exitCode = RunBatchCommand(commandLine, createOperation);
    ConsoleRunEnded();
    return exitCode;
}
