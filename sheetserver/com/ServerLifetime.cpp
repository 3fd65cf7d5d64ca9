/*
 * Counts the holds clients place on the server; the Release that takes the count to zero posts
 * kReleasedMessage to the thread set by EndLoopOf, if any, while NoteCall and IdleMs track the
 * time since the last client call.
 */
#include "ServerLifetime.h"

#include <atomic>

namespace sheetserver {

namespace {

std::atomic<long> holds{0};
std::atomic<bool> used{false};
std::atomic<DWORD> loopThread{0};
std::atomic<ULONGLONG> lastCall{GetTickCount64()};

}  // namespace

void ServerLifetime::EndLoopOf(DWORD threadId) { loopThread = threadId; }

void ServerLifetime::Acquire() {
    used = true;
    ++holds;
}

void ServerLifetime::Release() {
    if (--holds == 0) {
        if (DWORD thread = loopThread) PostThreadMessageW(thread, kReleasedMessage, 0, 0);
    }
}

bool ServerLifetime::WasUsed() { return used; }

bool ServerLifetime::IsHeld() { return holds > 0; }

void ServerLifetime::NoteCall() { lastCall = GetTickCount64(); }

ULONGLONG ServerLifetime::IdleMs() { return GetTickCount64() - lastCall; }

}  // namespace sheetserver
