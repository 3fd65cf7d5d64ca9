// Application.CommandBars("Formatting") and its font name box, the only
// tool bar control clients read: FindControl(4, 1728) gives the box, whose
// ListCount and List(i) are the installed font families.
#pragma once

#include "DispatchObject.h"

#include <string>

namespace sheetserver {

// Throws CallFailure for a tool bar other than "Formatting".
ComRef<DispatchObject> CommandBarNamed(const std::wstring& name);

}  // namespace sheetserver
