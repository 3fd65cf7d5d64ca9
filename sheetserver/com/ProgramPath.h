#pragma once

#include <string>

namespace sheetserver {

// The full path of the running program; empty if Windows cannot tell.
std::wstring ProgramPath();

}  // namespace sheetserver
