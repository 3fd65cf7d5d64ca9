// quorvel-batch: runs a project file from the command line with the same
// runner as the main window, and reports how every file ended.
#pragma once
#include "engine/ProjectFile.h"

#include <string>

// Exit codes.
namespace BatchExit {
inline constexpr int kAllCompleted = 0;     // every file ended (or already was) "Completed"
inline constexpr int kNotAllCompleted = 1;  // a file failed, was stopped or skipped otherwise
inline constexpr int kCannotRun = 2;        // bad usage; project unreadable, empty or not saved
}  // namespace BatchExit

inline constexpr wchar_t kBatchUsage[] =
    L"Usage: quorvel-batch PROJECT.pxl [--save]\n"
    L"  Runs every operation of the project on each of its files that is not done yet.\n"
    L"  --save  writes the new statuses back into the project, so that a later run\n"
    L"          resumes where this one stopped (Ctrl+C stops after the current operation).\n"
    L"Exit code: 0 every file completed, 1 some did not, 2 the project could not be run.";

struct BatchCommandLine {
    std::wstring ProjectPath;
    bool Save = false;
};

// The arguments after the program's name; false for anything but one
// project path and an optional "--save".
bool ParseBatchCommandLine(int count, const wchar_t* const* arguments, BatchCommandLine& commandLine);

// The whole program: parses the arguments after the program's name (usage
// on the error stream and kCannotRun when they are wrong), lets Ctrl+C stop
// the run, and runs the command with operations made by createOperation.
int BatchMain(int count, const wchar_t* const* arguments, OperationFactory createOperation);

// Loads the project, runs it on a worker thread through g_runContext,
// prints the outcome of each file and, when asked, saves the project.
// Returns one of the BatchExit codes.
int RunBatchCommand(const BatchCommandLine& commandLine, OperationFactory createOperation);
