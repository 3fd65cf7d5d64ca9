// What a batch run shares between the window that starts it, the worker
// thread that carries it out and the operations the worker calls: the
// window (through a narrow interface, so that the engine needs no window
// code) and the stop request.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class IProjectDocument;

// What the runner needs of the window that starts it. The main window
// implements it; so do a console front end and the tests. The worker calls
// these from its own thread, so a window carries them out by sending
// messages to its own thread.
class IRunHost {
public:
    virtual ~IRunHost() = default;

    // The file list and the operation list of the run. The worker reads them
    // without a lock; they must not change while it runs.
    virtual IProjectDocument& GetDocument() = 0;
    // Shows the current status text of the entry at that position of the
    // file list.
    virtual void RefreshFileStatus(std::size_t index) = 0;
    // Running: Run (command 141) disabled and Stop (142) enabled, on the tool
    // bar and in the menu; not running: the reverse. A window whose tool bar
    // is already gone ignores it.
    virtual void SetRunning(bool running) = 0;
    // Owner of the message boxes operations show; may be null.
    virtual HWND GetOwnerWindow() const = 0;

    // The runner is done with the entry at that position for this run: its
    // status is final (Completed, Fail, Stop at ..., Stop) and differs from
    // what the project held before. A host that keeps the project on disk
    // saves it here, so that a runner killed later loses at most the file it
    // was on; a window marks the project unsaved. Called on the worker.
    virtual void FileFinished(std::size_t index) { (void)index; }
    // The run ended early for a reason the person must be told (the
    // spreadsheet application stopped responding and could not be started
    // again); the entries not reached keep their statuses. Called on the
    // worker, before SetRunning(false).
    virtual void RunAborted(const std::wstring& message) { (void)message; }
};

struct RunContext {
    // StopRequest values.
    static constexpr std::int32_t kNoRequest = 0;
    static constexpr std::int32_t kStop = 1;  // Stop command: statuses say where to resume
    static constexpr std::int32_t kQuit = 2;  // the program is closing

    // Set by Run before the worker starts; not owned.
    IRunHost* MainWindow = nullptr;
    // One 32-bit word: written by the thread that asks for a stop, read by the
    // worker between operations and by operations that wait for something.
    std::atomic<std::int32_t> StopRequest{kNoRequest};

    bool IsStopRequested() const { return StopRequest.load() != kNoRequest; }
};

// The program's one run context.
inline RunContext g_runContext;
