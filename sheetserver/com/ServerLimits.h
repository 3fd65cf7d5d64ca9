// The server's limits that a person may set: how much memory reading one
// file may take before it is refused with "not enough memory".
#pragma once

namespace sheetserver {

// Reads kMemoryCeilingValue under kIdentityKey and makes it the ceiling of
// every later read; an absent, zero or wrongly typed value keeps the default.
void ApplyMemoryCeilingSetting();

}  // namespace sheetserver
