// Line breaks of imported text: CR LF, LF and CR each end a line.
#pragma once

#include <cstddef>
#include <string_view>

namespace sheet::text {

// The position after the line break at `pos` (or `pos` itself when there is
// none there).
size_t AfterLineBreak(std::wstring_view text, size_t pos);

// The offset of the next line break at or after `pos`, or the text's size.
size_t LineEnd(std::wstring_view text, size_t pos);

// The text without its first `count` lines.
std::wstring_view DropLines(std::wstring_view text, size_t count);

}  // namespace sheet::text
