// Who an instance says it is: the version text, build number and program
// folder it reports. Tests present other releases by changing the registry.
#pragma once

#include <cstdint>
#include <string>

namespace sheetserver {

struct ServerIdentity {
    std::wstring version;
    int32_t build = 0;
    std::wstring path;
};

// Reads kIdentityKey; a value that is absent or of the wrong type keeps its
// default (a 2010-era release whose program file is the version stub built
// beside the server).
ServerIdentity LoadServerIdentity();

}  // namespace sheetserver
