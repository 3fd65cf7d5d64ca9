// Building markup: escaping text for element content and attribute values,
// and applying byte-range edits to an existing document.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xml {

// Appends `text` as UTF-8 element content: '&', '<' and '>' escaped.
void AppendEscapedText(std::string& out, std::wstring_view text);
void AppendEscapedText(std::string& out, std::string_view utf8);

// Appends `text` as UTF-8 for a double-quoted attribute value: also '"',
// and tabs and line ends as references so that they survive reading.
void AppendEscapedAttribute(std::string& out, std::wstring_view text);
void AppendEscapedAttribute(std::string& out, std::string_view utf8);

// Replacements of byte ranges of one document, applied together. Ranges
// refer to the original document and must not overlap; an insertion is an
// empty range. Edits at the same place apply in the order they were made.
class TextEdits {
public:
    void Replace(size_t begin, size_t end, std::string text);
    void Insert(size_t at, std::string text) { Replace(at, at, std::move(text)); }
    void Remove(size_t begin, size_t end) { Replace(begin, end, {}); }
    bool Empty() const { return edits_.empty(); }

    // The edited document; false (and `out` untouched) when edits overlap or
    // lie outside the document.
    bool Apply(std::string_view original, std::string& out) const;

private:
    struct Edit {
        size_t begin;
        size_t end;
        std::string text;
        size_t order;
    };
    std::vector<Edit> edits_;
};

}  // namespace sheet::xml
