// The worker procedure of a batch run: every file of the project that still
// needs work gets the operations in list order, each on a freshly opened
// workbook, and its status word says how far it got.
#pragma once
#include "engine/RunContext.h"

// Runs the project of context.MainWindow in a new hidden instance of the
// spreadsheet application, on the calling thread. Looks at the stop request
// before each file, before each operation and after each operation. False,
// without starting anything, when there is no window or the file list or the
// operation list is empty; true otherwise. The project's options steer the
// run: a save folder that cannot take the results ends it before any file
// is touched (the host is told why), each file's operations work on the
// file PrepareWorkFile gives (RunTargets.h), and "Stop" as the error action
// ends the run after the first file that failed.
bool RunBatch(RunContext& context);

// Thread procedure for CreateThread: RunBatch with a RunContext*; the exit
// code is 1 when the run took place and 0 when it refused to start.
DWORD WINAPI RunBatchThread(LPVOID context);
