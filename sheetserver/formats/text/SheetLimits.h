// Size limits of imported text, beside the grid's (sheet::kMaxRows and
// sheet::kMaxColumns).
#pragma once

#include <cstddef>

namespace sheet::text {

constexpr size_t kMaxCellTextLength = 32767;

// Reading holds the bytes and the decoded text at once (three times this).
constexpr size_t kMaxTextFileBytes = size_t{256} << 20;

}  // namespace sheet::text
