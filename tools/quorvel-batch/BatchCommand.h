// quorvel-batch: runs a project file from the command line with the same
// runner as the main window, and reports how every file ended.
#pragma once
#include "engine/ProjectFile.h"

#include <string>

// Exit codes.
namespace BatchExit {
inline constexpr int kAllCompleted = 0;     // every file ended (or already was) "Completed"
inline constexpr int kNotAllCompleted = 1;  // a file failed, was stopped or skipped otherwise
inline constexpr int kCannotRun = 2;        // bad usage; project unreadable, empty or not saved; run aborted
}  // namespace BatchExit

inline constexpr wchar_t kBatchUsage[] =
    L"Usage: quorvel-batch PROJECT.pxl [--save] [--skip-unreadable] [--verbose] [--show-options]\n"
    L"  Runs every operation of the project on each of its files that is not done yet.\n"
    L"  --save             writes the new statuses back into the project after each file,\n"
    L"                     so that a later run resumes where this one stopped (Ctrl+C\n"
    L"                     stops after the current operation).\n"
    L"  --skip-unreadable  runs a project some blocks of which cannot be read, without\n"
    L"                     them; such a project is never saved over.\n"
    L"  --verbose          prints the notes of every file, not only of those that did\n"
    L"                     not complete.\n"
    L"  --show-options     prints the options the project is run with, and runs nothing.\n"
    L"Exit code: 0 every file completed, 1 some did not, 2 the project could not be run\n"
    L"or saved, or the spreadsheet application stopped responding.";

struct BatchCommandLine {
    std::wstring ProjectPath;
    bool Save = false;
    bool SkipUnreadable = false;
    bool Verbose = false;
    bool ShowOptions = false;
};

// The arguments after the program's name; false for anything but one
// project path and the options above, each at most once.
bool ParseBatchCommandLine(int count, const wchar_t* const* arguments, BatchCommandLine& commandLine);

// The whole program: parses the arguments after the program's name (usage
// on the error stream and kCannotRun when they are wrong), lets Ctrl+C and
// the console's close and shutdown events stop the run, and runs the command
// with operations made by createOperation.
int BatchMain(int count, const wchar_t* const* arguments, OperationFactory createOperation);

// Loads the project, runs it on a worker thread through g_runContext,
// prints the outcome of each file and, when asked, saves the project after
// each file and at the end. Returns one of the BatchExit codes.
int RunBatchCommand(const BatchCommandLine& commandLine, OperationFactory createOperation);
