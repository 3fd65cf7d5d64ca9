// The server process as COM starts it (with -Embedding).
#pragma once

namespace sheetserver {

// Offers a new Application to each activation that reaches this process and
// serves calls until every object is released. Returns the exit code.
int RunLocalServer();

}  // namespace sheetserver
