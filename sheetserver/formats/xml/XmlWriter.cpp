/*
 * Escapes UTF-8 or wide text for element content or for double-quoted attribute values, and
 * applies a set of byte-range edits to an original document. The wide overloads convert to UTF-8
 * first and then share one escaper with the UTF-8 ones. TextEdits records each edit with its
 * creation index. Apply sorts the edits by start offset, puts insertions before a replacement at
 * the same place, keeps creation order for other ties, and then copies the untouched gaps between
 * the edits.
 */
#include "formats/xml/XmlWriter.h"

#include <algorithm>

#include "formats/xml/Utf8.h"

namespace sheet::xml {
namespace {

// Copies each run of unchanged bytes in one append; `start` is the first byte not yet copied.
// Bytes of multi-byte UTF-8 sequences never equal these ASCII values, so they pass through
// unchanged. In element content, quotes, tabs and LFs are copied as is.
void AppendEscaped(std::string& out, std::string_view utf8, bool attribute) {
    size_t start = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char* replacement = nullptr;
        switch (utf8[i]) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '"': if (attribute) replacement = "&quot;"; break;
            case '\t': if (attribute) replacement = "&#9;"; break;
            case '\n': if (attribute) replacement = "&#10;"; break;
            case '\r': replacement = "&#13;"; break;  // a raw CR would read as LF
            default: break;
        }
        if (!replacement) continue;
        out.append(utf8.substr(start, i - start));
        out.append(replacement);
        // For "a<b": "a" is copied, then "&lt;", and start becomes 2, so the final append adds
        // "b".
        start = i + 1;
    }
    out.append(utf8.substr(start));
}

}  // namespace

void AppendEscapedText(std::string& out, std::string_view utf8) { AppendEscaped(out, utf8, false); }
void AppendEscapedAttribute(std::string& out, std::string_view utf8) { AppendEscaped(out, utf8, true); }
void AppendEscapedText(std::string& out, std::wstring_view text) { AppendEscaped(out, ToUtf8(text), false); }
void AppendEscapedAttribute(std::string& out, std::wstring_view text) { AppendEscaped(out, ToUtf8(text), true); }

void TextEdits::Replace(size_t begin, size_t end, std::string text) {
    // The creation index breaks ties among edits that share a start offset.
    edits_.push_back({begin, end, std::move(text), edits_.size()});
}

bool TextEdits::Apply(std::string_view original, std::string& out) const {
    std::vector<const Edit*> sorted;
    sorted.reserve(edits_.size());
    for (const auto& edit : edits_) sorted.push_back(&edit);
    std::sort(sorted.begin(), sorted.end(), [](const Edit* a, const Edit* b) {
        // Insertions at a place go before a replacement that starts there.
        if (a->begin != b->begin) return a->begin < b->begin;
        bool aInserts = a->end == a->begin, bInserts = b->end == b->begin;
        if (aInserts != bInserts) return aInserts;
        return a->order < b->order;
    });
    std::string result;
    result.reserve(original.size() + 256);
    size_t pos = 0;
    for (const Edit* edit : sorted) {
        // Once sorted by start, an edit that begins before the previous one's end overlaps it.
        // Because `result` is local, a failure leaves `out` as it was.
        if (edit->begin < pos || edit->end < edit->begin || edit->end > original.size()) return false;
        result.append(original.substr(pos, edit->begin - pos));
        result.append(edit->text);
        pos = edit->end;
    }
    result.append(original.substr(pos));
    out = std::move(result);
    return true;
}

}  // namespace sheet::xml
