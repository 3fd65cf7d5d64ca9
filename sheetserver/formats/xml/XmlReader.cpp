/*
 * A pull parser over a UTF-8 document held as a string_view. Each call to Next yields one node
 * (start tag, end tag, text, end of document or error) and points into the document without
 * copying. open_ is a stack of open element names that checks nesting and gives the depth. Text
 * and attribute values stay raw, with references only validated, until AppendText or GetAttribute
 * decodes them. Fail keeps the first error and leaves the reader in the Error state for good.
 * ReadElementText, SkipElement and NextChild drive Next to consume whole elements.
 */
#include "formats/xml/XmlReader.h"

#include <array>
#include <cctype>
#include <cstring>
#include <optional>

#include "formats/xml/Utf8.h"

namespace sheet::xml {
namespace {

// Deeper nesting than any package part needs; a bound keeps callers that
// recurse safe.
constexpr size_t kMaxDepth = 256;

// These four characters are the only ones treated as blanks.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Character classes of names, by byte: 1 may start a name, 2 may follow.
constexpr auto kNameClasses = [] {
    // The table is built at compile time. Bytes 0x80 and above may both start and continue a name,
    // so multibyte UTF-8 names pass without being decoded.
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        bool follow = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        classes[size_t(c)] = (start ? 1 : 0) | (follow ? 2 : 0);
    }
    return classes;
}();

bool IsNameStart(char c) { return kNameClasses[static_cast<unsigned char>(c)] & 1; }
bool IsNameChar(char c) { return kNameClasses[static_cast<unsigned char>(c)] & 2; }

// The first `c` in text[from..], or npos. A plain loop: the C library's
// memchr costs a call into another module for every run of text.
size_t Find(std::string_view text, char c, size_t from) {
    const char* data = text.data();
    for (size_t i = from; i < text.size(); ++i)
        if (data[i] == c) return i;
    return std::string_view::npos;
}

// Where a reference or a carriage return (which reads as a line feed) is.
size_t FindSpecial(std::string_view text, size_t from) {
    const char* data = text.data();
    for (size_t i = from; i < text.size(); ++i)
        if (data[i] == '&' || data[i] == '\r') return i;
    return std::string_view::npos;
}

// Code points outside these ranges are refused even when written as numeric references.
bool IsXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference ("amp", "#38", "#x26") stands for; nullopt when
// it is not a valid reference.
std::optional<char32_t> ResolveReference(std::string_view ref) {
    if (ref == "lt") return U'<';
    if (ref == "gt") return U'>';
    if (ref == "amp") return U'&';
    if (ref == "quot") return U'"';
    if (ref == "apos") return U'\'';
    // "#38" is decimal and "#x26" is hex; an uppercase X is not read as hex, so "#X26" fails. At
    // most 8 digits keeps the value inside uint32_t.
    if (ref.size() < 2 || ref[0] != '#') return std::nullopt;
    bool hex = ref[1] == 'x';
    std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        value = value * (hex ? 16 : 10) + uint32_t(d);
    }
    if (!IsXmlChar(value)) return std::nullopt;
    return char32_t(value);
}

// The longest reference, "&" to ";", and so the most bytes of markup that
// can stand for one UTF-16 unit of text.
constexpr size_t kLongestReference = 13;

// Finds the reference that starts at raw[at] == '&'; its name lies between
// '&' and ';'.
std::optional<std::string_view> ReferenceAt(std::string_view raw, size_t at) {
    // The semicolon must lie within 12 bytes after '&'. Example: "&amp;" puts it at at + 4 and
    // yields "amp".
    size_t semicolon = Find(raw, ';', at + 1);
    if (semicolon == raw.npos || semicolon - at >= kLongestReference) return std::nullopt;
    return raw.substr(at + 1, semicolon - at - 1);
}

}  // namespace

// "x:sheet" gives "sheet"; a name without a colon is returned whole.
std::string_view LocalPart(std::string_view name) {
    size_t colon = Find(name, ':', 0);
    return colon == name.npos ? name : name.substr(colon + 1);
}

// A name without a colon has an empty prefix.
std::string_view PrefixPart(std::string_view name) {
    size_t colon = Find(name, ':', 0);
    return colon == name.npos ? std::string_view() : name.substr(0, colon);
}

// Runs without a special character are copied as they are; CR and CRLF become LF, and references
// become UTF-8. Example: "a&amp;b\r\nc" gives "a&b\nc". The index then skips '&', the name and
// ';', which is the name's size plus 2.
bool AppendDecoded(std::string_view raw, std::string& out) {
    size_t i = 0;
    while (i < raw.size()) {
        size_t special = FindSpecial(raw, i);
        if (special == raw.npos) special = raw.size();
        out.append(raw.substr(i, special - i));
        if (special == raw.size()) break;
        if (raw[special] == '\r') {
            // Line ends read as a single line feed, as XML requires.
            out.push_back('\n');
            i = special + 1;
            if (i < raw.size() && raw[i] == '\n') ++i;
            continue;
        }
        auto ref = ReferenceAt(raw, special);
        if (!ref) return false;
        auto c = ResolveReference(*ref);
        if (!c) return false;
        AppendCodePoint(*c, out);
        i = special + ref->size() + 2;
    }
    return true;
}

bool AppendDecoded(std::string_view raw, std::wstring& out) {
    // Without references or carriage returns, the raw bytes convert directly.
    if (FindSpecial(raw, 0) == raw.npos) return AppendUtf16(raw, out);
    std::string decoded;
    return AppendDecoded(raw, decoded) && AppendUtf16(decoded, out);
}

// start_ marks where content begins after the three-byte prefix compared here; an XML declaration
// is accepted only there.
XmlReader::XmlReader(std::string_view document) : doc_(document) {
    if (doc_.size() >= 3 && std::memcmp(doc_.data(), "\xEF\xBB\xBF", 3) == 0) {
        pos_ = start_ = 3;
    } else if (doc_.size() >= 2 && ((doc_[0] == '\xFF' && doc_[1] == '\xFE') ||
                                    (doc_[0] == '\xFE' && doc_[1] == '\xFF'))) {
        Fail("UTF-16 encoded markup is not supported");
    }
}

// Only the first message is kept. Returning Error lets callers pass the result straight back.
XmlReader::Node XmlReader::Fail(std::string message) {
    if (node_ != Node::Error) {
        error_ = "invalid XML at byte " + std::to_string(pos_) + ": " + message;
        node_ = Node::Error;
    }
    return node_;
}

XmlReader::Node XmlReader::Next() {
    if (node_ == Node::End || node_ == Node::Error) return node_;
    // An empty-element tag yields StartElement and then this EndElement, with a zero-length span
    // at the tag's end. name_ still holds the element's name.
    if (pendingEnd_) {
        pendingEnd_ = false;
        emptyElement_ = true;
        nodeBegin_ = nodeEnd_;
        open_.pop_back();
        return node_ = Node::EndElement;
    }
    while (true) {
        if (pos_ >= doc_.size()) {
            if (!open_.empty()) return Fail("the document ends inside <" + std::string(open_.back()) + ">");
            if (!seenRoot_) return Fail("there is no root element");
            return node_ = Node::End;
        }
        if (doc_[pos_] == '<') {
            switch (SkipSpecial()) {
                case Special::None: return ParseMarkup();
                case Special::Skipped: continue;
                case Special::CData: return node_ = Node::Text;
                case Special::Failed: return node_;
            }
        }
        // Text runs up to the next '<'. Outside the root element, only blanks are allowed.
        size_t end = Find(doc_, '<', pos_);
        if (end == doc_.npos) end = doc_.size();
        std::string_view text = doc_.substr(pos_, end - pos_);
        if (open_.empty()) {
            for (char c : text)
                if (!IsBlank(c)) return Fail("text outside the root element");
            pos_ = end;
            continue;
        }
        // References are validated now but decoded only on request, so text_ stays raw.
        if (!CheckReferences(text)) return node_;
        nodeBegin_ = pos_;
        nodeEnd_ = end;
        text_ = text;
        cdata_ = false;
        pos_ = end;
        return node_ = Node::Text;
    }
}

// Comments, processing instructions, CDATA sections and declarations.
XmlReader::Special XmlReader::SkipSpecial() {
    // Anything other than "<?" or "<!" is left to ParseMarkup.
    if (pos_ + 1 < doc_.size() && doc_[pos_ + 1] != '?' && doc_[pos_ + 1] != '!') return Special::None;
    std::string_view rest = doc_.substr(pos_);
    auto failed = [&](std::string message) {
        Fail(std::move(message));
        return Special::Failed;
    };
    if (rest.starts_with("<?")) {
        size_t end = rest.find("?>");
        if (end == rest.npos) return failed("unterminated processing instruction");
        std::string_view body = rest.substr(2, end - 2);
        // The declaration must come first. Its encoding is compared in upper case, and only UTF-8
        // or UTF8 is accepted; other processing instructions are skipped.
        if (body.starts_with("xml") && (body.size() == 3 || IsBlank(body[3]))) {
            if (pos_ != start_) return failed("misplaced XML declaration");
            size_t enc = body.find("encoding");
            if (enc != body.npos) {
                std::string_view value = body.substr(enc + 8);
                size_t q = value.find_first_of("\"'");
                size_t q2 = q == value.npos ? q : value.find(value[q], q + 1);
                if (q2 == value.npos) return failed("malformed XML declaration");
                std::string name(value.substr(q + 1, q2 - q - 1));
                for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
                if (name != "UTF-8" && name != "UTF8")
                    return failed("the encoding " + name + " is not supported");
            }
        }
        pos_ += end + 2;
        return Special::Skipped;
    }
    if (rest.starts_with("<!--")) {
        size_t end = rest.find("-->");
        if (end == rest.npos) return failed("unterminated comment");
        pos_ += end + 3;
        return Special::Skipped;
    }
    if (rest.starts_with("<![CDATA[")) {
        if (open_.empty()) return failed("CDATA outside the root element");
        size_t end = rest.find("]]>");
        if (end == rest.npos) return failed("unterminated CDATA section");
        nodeBegin_ = pos_;
        // CDATA text is taken verbatim from between its markers.
        text_ = rest.substr(9, end - 9);
        cdata_ = true;
        pos_ += end + 3;
        nodeEnd_ = pos_;
        return Special::CData;
    }
    // Any other "<!" form, such as a document type declaration, is refused.
    if (rest.starts_with("<!")) return failed("document type declarations are not accepted");
    return Special::None;
}

XmlReader::Node XmlReader::ParseMarkup() {
    if (pos_ + 1 < doc_.size() && doc_[pos_ + 1] == '/') return ParseEndTag();
    return ParseStartTag();
}

// On success pos_ ends just past the name; on failure it is not moved.
bool XmlReader::ParseName(std::string_view& name) {
    size_t start = pos_;
    if (pos_ >= doc_.size() || !IsNameStart(doc_[pos_])) return false;
    while (pos_ < doc_.size() && IsNameChar(doc_[pos_])) ++pos_;
    name = doc_.substr(start, pos_ - start);
    return true;
}

bool XmlReader::CheckReferences(std::string_view raw) {
    for (size_t at = Find(raw, '&', 0); at != raw.npos; at = Find(raw, '&', at + 1)) {
        auto ref = ReferenceAt(raw, at);
        if (!ref || !ResolveReference(*ref)) {
            Fail("malformed or unknown reference");
            return false;
        }
    }
    return true;
}

// Each attribute's span runs from the blank before its name to just past its closing quote.
XmlReader::Node XmlReader::ParseStartTag() {
    nodeBegin_ = pos_;
    ++pos_;
    std::string_view name;
    if (!ParseName(name)) return Fail("malformed tag");
    if (open_.empty() && seenRoot_) return Fail("more than one root element");
    attributes_.clear();
    bool empty = false;
    while (true) {
        size_t blankBegin = pos_;
        while (pos_ < doc_.size() && IsBlank(doc_[pos_])) ++pos_;
        if (pos_ >= doc_.size()) return Fail("the document ends inside a tag");
        char c = doc_[pos_];
        if (c == '>') {
            ++pos_;
            break;
        }
        if (c == '/') {
            if (pos_ + 1 >= doc_.size() || doc_[pos_ + 1] != '>') return Fail("malformed tag");
            pos_ += 2;
            empty = true;
            break;
        }
        // Attributes need a blank between them, so a="1"b="2" fails.
        if (pos_ == blankBegin) return Fail("attributes must be separated by blanks");
        Attribute attr;
        attr.begin = blankBegin;
        if (!ParseName(attr.name)) return Fail("malformed attribute");
        while (pos_ < doc_.size() && IsBlank(doc_[pos_])) ++pos_;
        if (pos_ >= doc_.size() || doc_[pos_] != '=') return Fail("attribute without a value");
        ++pos_;
        while (pos_ < doc_.size() && IsBlank(doc_[pos_])) ++pos_;
        if (pos_ >= doc_.size() || (doc_[pos_] != '"' && doc_[pos_] != '\'')) return Fail("unquoted attribute value");
        char quote = doc_[pos_];
        size_t close = Find(doc_, quote, pos_ + 1);
        if (close == doc_.npos) return Fail("unterminated attribute value");
        attr.raw = doc_.substr(pos_ + 1, close - pos_ - 1);
        if (Find(attr.raw, '<', 0) != attr.raw.npos) return Fail("'<' in an attribute value");
        if (!CheckReferences(attr.raw)) return node_;
        pos_ = close + 1;
        attr.end = pos_;
        // Duplicates are found by full name, prefix included.
        for (const auto& other : attributes_)
            if (other.name == attr.name) return Fail("attribute " + std::string(attr.name) + " given twice");
        attributes_.push_back(attr);
    }
    seenRoot_ = true;
    open_.push_back(name);
    // Limits nesting to kMaxDepth.
    if (open_.size() > kMaxDepth) return Fail("elements are nested too deeply");
    name_ = name;
    nodeEnd_ = pos_;
    emptyElement_ = empty;
    pendingEnd_ = empty;
    return node_ = Node::StartElement;
}

// Blanks may come before '>'. The name must match the innermost open element exactly.
XmlReader::Node XmlReader::ParseEndTag() {
    nodeBegin_ = pos_;
    pos_ += 2;
    std::string_view name;
    if (!ParseName(name)) return Fail("malformed end tag");
    while (pos_ < doc_.size() && IsBlank(doc_[pos_])) ++pos_;
    if (pos_ >= doc_.size() || doc_[pos_] != '>') return Fail("malformed end tag");
    ++pos_;
    if (open_.empty()) return Fail("unexpected </" + std::string(name) + ">");
    if (open_.back() != name)
        return Fail("</" + std::string(name) + "> does not close <" + std::string(open_.back()) + ">");
    open_.pop_back();
    name_ = name;
    emptyElement_ = false;
    nodeEnd_ = pos_;
    return node_ = Node::EndElement;
}

// Matches by local name and ignores the prefix, so r:id and id both match "id", and the first one
// in tag order wins. Namespace declarations never match.
const Attribute* XmlReader::FindAttribute(std::string_view localName) const {
    for (const auto& attr : attributes_) {
        if (attr.name.starts_with("xmlns") && (attr.name.size() == 5 || attr.name[5] == ':')) continue;
        if (LocalPart(attr.name) == localName) return &attr;
    }
    return nullptr;
}

// value is cleared even when the attribute is absent.
bool XmlReader::GetAttribute(std::string_view localName, std::string& value) const {
    const Attribute* attr = FindAttribute(localName);
    value.clear();
    return attr && AppendDecoded(attr->raw, value);
}

bool XmlReader::GetAttribute(std::string_view localName, std::wstring& value) const {
    const Attribute* attr = FindAttribute(localName);
    value.clear();
    return attr && AppendDecoded(attr->raw, value);
}

bool XmlReader::AppendText(std::string& out) const {
    if (cdata_) {
        out.append(text_);
        return true;
    }
    return AppendDecoded(text_, out);
}

bool XmlReader::AppendText(std::wstring& out) const {
    if (cdata_) return AppendUtf16(text_, out);
    return AppendDecoded(text_, out);
}

// tooLong_ lets callers tell a length failure from malformed markup.
bool XmlReader::FailTooLong(size_t maxLength) {
    if (node_ != Node::Error) {
        error_ = "the text at byte " + std::to_string(nodeBegin_) + " is longer than " + std::to_string(maxLength) +
                 " characters";
        node_ = Node::Error;
        tooLong_ = true;
    }
    return false;
}

// Gathers the text of every descendant, skipping tags, until the element's own end tag. The
// current node must be a StartElement; an empty element returns true with nothing added.
template <typename Text>
bool XmlReader::ReadElementTextInto(Text& out, size_t maxLength) {
    if (node_ != Node::StartElement) return false;
    size_t depth = open_.size();
    while (true) {
        switch (Next()) {
            case Node::Text:
                // Each UTF-16 unit takes at most kLongestReference raw bytes, so a raw run of n
                // bytes yields at least n / 13 units. Example: maxLength 100, out 90 and 200 raw
                // bytes give 15, which exceeds the 10 left, so it fails before decoding. Checking
                // out.size() first keeps the subtraction from wrapping.
                if (out.size() > maxLength || text_.size() / kLongestReference > maxLength - out.size())
                    return FailTooLong(maxLength);
                if (!AppendText(out)) {
                    Fail("text that is not UTF-8");
                    return false;
                }
                // Catches an overrun the estimate did not foresee.
                if (out.size() > maxLength) return FailTooLong(maxLength);
                break;
            case Node::EndElement:
                if (open_.size() == depth - 1) return true;
                break;
            case Node::StartElement:
                break;
            case Node::End:
            case Node::Error:
                return false;
        }
    }
}

bool XmlReader::ReadElementText(std::wstring& out, size_t maxLength) { return ReadElementTextInto(out, maxLength); }
bool XmlReader::ReadElementText(std::string& out, size_t maxLength) { return ReadElementTextInto(out, maxLength); }

// Consumes everything up to and including the element's own end tag.
bool XmlReader::SkipElement() {
    if (node_ != Node::StartElement) return false;
    size_t depth = open_.size();
    while (true) {
        Node n = Next();
        if (n == Node::End || n == Node::Error) return false;
        if (n == Node::EndElement && open_.size() == depth - 1) return true;
    }
}

// elementDepth is the parent's depth. A start tag at any depth returns Child, so the caller must
// consume or skip each child to see only direct children. End comes when the parent closes.
XmlReader::ChildStep XmlReader::NextChild(int elementDepth) {
    while (true) {
        Node node = Next();
        if (node == Node::Error || node == Node::End) return ChildStep::Failed;
        if (node == Node::EndElement && Depth() == elementDepth - 1) return ChildStep::End;
        if (node == Node::StartElement) return ChildStep::Child;
    }
}

}  // namespace sheet::xml
