// Keeps the server process running while clients hold its objects or have
// locked it (IClassFactory::LockServer), and tells the server's message loop
// when the last of them goes.
#pragma once

#include <windows.h>

namespace sheetserver {

class ServerLifetime {
public:
    // Posted to the loop's thread when nothing holds the server any more.
    static constexpr UINT kReleasedMessage = WM_APP + 1;

    // The thread whose message loop is told when nothing holds the server any
    // more. Until this is called (as in tests that create objects in their
    // own process) the count is kept but ends nothing.
    static void EndLoopOf(DWORD threadId);

    static void Acquire();
    static void Release();

    // Whether anything has held the server since it started.
    static bool WasUsed();
    // Whether anything holds it now.
    static bool IsHeld();

    // A call has come from a client.
    static void NoteCall();
    // Milliseconds since the last call (or since the process started).
    static ULONGLONG IdleMs();
};

}  // namespace sheetserver
