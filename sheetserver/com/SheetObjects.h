// The automation object for a sheet: a Worksheet or, for a chart sheet, a
// Chart. A client asking twice for the same sheet gets the same object.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"

#include <memory>

namespace sheetserver {

ComRef<DispatchObject> SheetObjectFor(const std::shared_ptr<InstanceState>& state,
                                      const std::shared_ptr<OpenBook>& book, sheet::Sheet* sheet);

}  // namespace sheetserver
