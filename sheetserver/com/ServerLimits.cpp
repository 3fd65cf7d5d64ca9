/*
 * Turns the registry ceiling in megabytes into bytes for the reader; 512 gives 512 << 20 =
 * 536870912 bytes.
 */
#include "ServerLimits.h"

#include "ServerIds.h"

#include "model/MemoryBudget.h"

#include <windows.h>

namespace sheetserver {

void ApplyMemoryCeilingSetting() {
    DWORD megabytes = 0;
    DWORD bytes = sizeof megabytes;
    if (RegGetValueW(HKEY_CURRENT_USER, kIdentityKey, kMemoryCeilingValue, RRF_RT_REG_DWORD, nullptr, &megabytes,
                     &bytes) != ERROR_SUCCESS ||
        megabytes == 0)
        megabytes = DWORD(sheet::kDefaultMemoryCeiling >> 20);
    sheet::SetMemoryCeiling(size_t{megabytes} << 20);
}

}  // namespace sheetserver
