// Byte ranges of tags and attributes in a part's markup, taken while reading
// it, and the edits that change one attribute while keeping the rest of the
// tag as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/xml/XmlReader.h"
#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {

struct TagSpan {
    size_t begin = 0;
    size_t end = 0;      // just past '>'
    bool empty = false;  // "<a/>"
    size_t CloseAt() const { return end - (empty ? 2 : 1); }  // where attributes can be added
};

struct AttributeSpan {
    bool present = false;
    size_t begin = 0;       // the blank before the name
    size_t end = 0;         // past the closing quote
    size_t valueBegin = 0;  // the value, as written
    size_t valueEnd = 0;
};

// An element from its start tag to its end tag (both the same for "<a/>").
struct ElementSpan {
    TagSpan start;
    size_t end = 0;  // past the end tag
};

TagSpan CurrentTag(const xml::XmlReader& reader);
AttributeSpan SpanOf(const xml::XmlReader& reader, std::string_view localName);

// Sets an attribute to an already escaped value: its value is replaced when
// present, otherwise it is added at the end of the tag.
void SetAttribute(xml::TextEdits& edits, const TagSpan& tag, const AttributeSpan& attr,
                  std::string_view qualifiedName, std::string_view escapedValue);
void RemoveAttribute(xml::TextEdits& edits, const AttributeSpan& attr);

// The prefix with its colon ("x:") of a qualified name, or "".
std::string PrefixOf(std::string_view qualifiedName);

}  // namespace sheet::xlsx
