/*
 * Takes tag and attribute byte ranges from an XmlReader standing on a start tag, and turns them
 * into text edits on the same document.
 */
#include "formats/xlsx/Markup.h"

namespace sheet::xlsx {

TagSpan CurrentTag(const xml::XmlReader& reader) {
    return {reader.NodeBegin(), reader.NodeEnd(), reader.IsEmptyElement()};
}

AttributeSpan SpanOf(const xml::XmlReader& reader, std::string_view localName) {
    AttributeSpan span;
    const xml::Attribute* attr = reader.FindAttribute(localName);
    if (!attr) return span;
    span.present = true;
    span.begin = attr->begin;
    span.end = attr->end;
    // The value offsets come from where the attribute's raw text lies in the reader's document, so
    // they index the same string as the edits.
    span.valueBegin = size_t(attr->raw.data() - reader.Document().data());
    span.valueEnd = span.valueBegin + attr->raw.size();
    return span;
}

void SetAttribute(xml::TextEdits& edits, const TagSpan& tag, const AttributeSpan& attr,
                  std::string_view qualifiedName, std::string_view escapedValue) {
    if (attr.present) {
        edits.Replace(attr.valueBegin, attr.valueEnd, std::string(escapedValue));
        return;
    }
    std::string text = " ";
    text.append(qualifiedName).append("=\"").append(escapedValue).append("\"");
    // A new attribute goes before "/>" or ">": for "<a/>" CloseAt is 2, giving "<a x="1"/>".
    edits.Insert(tag.CloseAt(), std::move(text));
}

void RemoveAttribute(xml::TextEdits& edits, const AttributeSpan& attr) {
    // The span starts at the blank before the name, so removal leaves no double space.
    if (attr.present) edits.Remove(attr.begin, attr.end);
}

std::string PrefixOf(std::string_view qualifiedName) {
    std::string_view prefix = xml::PrefixPart(qualifiedName);
    return prefix.empty() ? std::string() : std::string(prefix) + ":";
}

}  // namespace sheet::xlsx
