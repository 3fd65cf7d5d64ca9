/*
 * Finds and skips line breaks. DropLines pairs LineEnd with AfterLineBreak to step past whole
 * lines, so CR LF counts as one break.
 */
#include "formats/text/TextLines.h"

#include <algorithm>

namespace sheet::text {

size_t AfterLineBreak(std::wstring_view text, size_t pos) {
    if (pos >= text.size()) return pos;
    if (text[pos] == L'\r')
        return pos + 1 < text.size() && text[pos + 1] == L'\n' ? pos + 2 : pos + 1;
    return text[pos] == L'\n' ? pos + 1 : pos;
}

size_t LineEnd(std::wstring_view text, size_t pos) {
    return std::min(text.find_first_of(L"\r\n", pos), text.size());
}

std::wstring_view DropLines(std::wstring_view text, size_t count) {
    size_t pos = 0;
    // Stops early when the text runs out: dropping 5 lines of "a\nb\nc" gives an empty view.
    for (size_t line = 0; line < count && pos < text.size(); ++line)
        pos = AfterLineBreak(text, LineEnd(text, pos));
    return text.substr(pos);
}

}  // namespace sheet::text
