// The server process as COM starts it (with -Embedding).
#pragma once

#include <unknwn.h>

namespace sheetserver {

// Offers a new Application to each activation that reaches this process and
// serves calls until every object is released. Returns the exit code.
int RunLocalServer();

// The same loop for any class: offers the factory's objects under clsid.
int RunLocalServer(IClassFactory* factory, REFCLSID clsid);

}  // namespace sheetserver
