// An IDispatch that stands in front of a server's object and counts the
// cross-process traffic a client causes: member look-ups, invokes and final
// releases. Objects returned by an invoke are wrapped too (one wrapper per
// server object, so that identity holds), and wrapped objects passed as
// arguments are unwrapped, so the server sees only its own objects.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <map>
#include <string>

struct DispatchCounts {
    std::uint64_t Lookups = 0;   // GetIDsOfNames
    std::uint64_t Invokes = 0;   // Invoke
    std::uint64_t Releases = 0;  // last release of a server object
};

// Totals since the program started.
DispatchCounts CurrentDispatchCounts();

struct MemberCost {
    std::uint64_t Invokes = 0;
    double Ms = 0;  // the look-up before each invoke included
};
// Per member name, since the program started.
const std::map<std::wstring, MemberCost>& CostByMember();

// A counting stand-in for the object, taking over the caller's reference.
IDispatch* WrapCounting(IDispatch* server);
