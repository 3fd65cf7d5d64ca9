// Size limits of imported text, beside the grid's (sheet::kMaxRows,
// sheet::kMaxColumns and sheet::kMaxCellTextLength).
#pragma once

#include <cstddef>

namespace sheet::text {

// Reading holds the bytes and the decoded text at once (three times this).
constexpr size_t kMaxTextFileBytes = size_t{256} << 20;

}  // namespace sheet::text
