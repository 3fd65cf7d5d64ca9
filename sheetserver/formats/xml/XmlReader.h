// A strict, small pull parser for the UTF-8 markup of the packages.
//
// Our own rather than the platform's XmlLite: it reports the byte offsets of
// every tag, which is what lets a writer copy unchanged markup verbatim and
// replace only what changed; it reads a 10 MB worksheet in tens of
// milliseconds; and it needs no import library. It checks well-formedness
// (matching tags, one root, quoted attributes, valid references, no
// duplicate attributes) and refuses document type declarations, so entity
// expansion cannot blow up. Namespaces are not resolved: callers match
// element and attribute names by their local part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xml {

struct Attribute {
    std::string_view name;   // qualified, e.g. "r:id"
    std::string_view raw;    // the value as written, references not expanded
    size_t begin = 0;        // offset of the blank before the name
    size_t end = 0;          // offset just past the closing quote
};

std::string_view LocalPart(std::string_view qualifiedName);
std::string_view PrefixPart(std::string_view qualifiedName);  // "" when none

// Expands the references of raw text or attribute values. False for an
// unknown or malformed reference, or bytes that are not UTF-8.
bool AppendDecoded(std::string_view raw, std::string& utf8Out);
bool AppendDecoded(std::string_view raw, std::wstring& out);

class XmlReader {
public:
    enum class Node { StartElement, EndElement, Text, End, Error };

    explicit XmlReader(std::string_view document);

    // Moves to the next element start, element end or run of text (comments
    // and processing instructions are passed over). An empty element
    // ("<a/>") gives a StartElement and then an EndElement.
    Node Next();

    Node Current() const { return node_; }
    std::string_view Name() const { return name_; }
    std::string_view LocalName() const { return LocalPart(name_); }
    bool IsEmptyElement() const { return emptyElement_; }
    int Depth() const { return int(open_.size()); }  // of the current element's parent, + 1 for its content

    // Byte range of the current tag or text in the document. For the end of
    // an empty element both are the end of its start tag.
    size_t NodeBegin() const { return nodeBegin_; }
    size_t NodeEnd() const { return nodeEnd_; }

    // Attributes of the current start tag, xmlns declarations included.
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    // The first attribute whose local name matches, ignoring xmlns
    // declarations; null when there is none.
    const Attribute* FindAttribute(std::string_view localName) const;
    // Its expanded value; false when it is missing or malformed.
    bool GetAttribute(std::string_view localName, std::string& value) const;
    bool GetAttribute(std::string_view localName, std::wstring& value) const;

    // The current text node as written; CDATA content is given as is.
    std::string_view RawText() const { return text_; }
    bool IsCData() const { return cdata_; }
    bool AppendText(std::string& out) const;
    bool AppendText(std::wstring& out) const;

    // At a start tag: reads all text inside the element (nested elements
    // included) and moves to its end tag. More than `maxLength` units in
    // `out` fail with an error that says so; a text node far longer than
    // that is refused before it is decoded, so a huge one costs no memory.
    static constexpr size_t kNoLimit = size_t(-1);
    bool ReadElementText(std::wstring& out, size_t maxLength = kNoLimit);
    bool ReadElementText(std::string& out, size_t maxLength = kNoLimit);
    // At a start tag: moves to its end tag.
    bool SkipElement();

    // Walks the child elements of the element whose start tag had Depth()
    // elementDepth: moves to its next child's start tag (Child) or to its own
    // end tag (End); Failed on malformed or truncated markup.
    enum class ChildStep { Child, End, Failed };
    ChildStep NextChild(int elementDepth);

    std::string_view Document() const { return doc_; }
    const std::string& Error() const { return error_; }
    // True when reading stopped at a text longer than ReadElementText allowed.
    bool StoppedAtLongText() const { return tooLong_; }

private:
    enum class Special { None, Skipped, CData, Failed };

    Node Fail(std::string message);
    bool FailTooLong(size_t maxLength);
    Special SkipSpecial();
    Node ParseMarkup();
    Node ParseStartTag();
    Node ParseEndTag();
    bool ParseName(std::string_view& name);
    bool CheckReferences(std::string_view raw);
    template <typename Text>
    bool ReadElementTextInto(Text& out, size_t maxLength);

    std::string_view doc_;
    size_t pos_ = 0;
    size_t start_ = 0;  // past a byte order mark
    Node node_ = Node::Text;
    std::string_view name_;
    std::string_view text_;
    bool cdata_ = false;
    bool emptyElement_ = false;
    bool pendingEnd_ = false;
    bool seenRoot_ = false;
    bool tooLong_ = false;
    size_t nodeBegin_ = 0;
    size_t nodeEnd_ = 0;
    std::vector<Attribute> attributes_;
    std::vector<std::string_view> open_;
    std::string error_;
};

}  // namespace sheet::xml
