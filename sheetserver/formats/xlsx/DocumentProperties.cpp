/*
 * Reads the core and extended properties parts into DocumentProperties.builtin under the
 * automation names of kMappings, and remembers where each child element of the root sits in the
 * kept text. Writing compares two property sets and turns each changed value into a text edit on
 * that markup: an existing element gets new content, a self-closing one is opened, and a missing
 * one is inserted before the root's end tag under a qualified name built from the root's namespace
 * bindings. EmptyPropertiesPart gives a bare part of either kind by reading a fixed skeleton
 * through the same reader.
 */
#include "formats/xlsx/DocumentProperties.h"

#include <array>

#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {
namespace {

// Longer property texts are taken for a damaged part rather than read.
constexpr size_t kMaxPropertyText = size_t{1} << 20;

using Node = xml::XmlReader::Node;

constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kCoreNamespace = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr std::string_view kDublinTerms = "http://purl.org/dc/terms/";
constexpr std::string_view kExtendedNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
constexpr std::string_view kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

struct PropertyMapping {
    const wchar_t* name;  // as the automation interface knows it
    PropertySet set;
    std::string_view namespaceUri;
    std::string_view localName;
    bool isDate;
};

// Each entry ties an automation name to an element by set, namespace and local name; reading and
// writing look entries up by set and local name, and only the two dates carry isDate.
constexpr std::array<PropertyMapping, 20> kMappings{{
    {L"Title", PropertySet::Core, kDublinCore, "title", false},
    {L"Subject", PropertySet::Core, kDublinCore, "subject", false},
    {L"Author", PropertySet::Core, kDublinCore, "creator", false},
    {L"Keywords", PropertySet::Core, kCoreNamespace, "keywords", false},
    {L"Comments", PropertySet::Core, kDublinCore, "description", false},
    {L"Last Author", PropertySet::Core, kCoreNamespace, "lastModifiedBy", false},
    {L"Category", PropertySet::Core, kCoreNamespace, "category", false},
    {L"Revision Number", PropertySet::Core, kCoreNamespace, "revision", false},
    {L"Content status", PropertySet::Core, kCoreNamespace, "contentStatus", false},
    {L"Language", PropertySet::Core, kDublinCore, "language", false},
    {L"Document version", PropertySet::Core, kCoreNamespace, "version", false},
    {L"Creation Date", PropertySet::Core, kDublinTerms, "created", true},
    {L"Last Save Time", PropertySet::Core, kDublinTerms, "modified", true},
    {L"Last Print Date", PropertySet::Core, kCoreNamespace, "lastPrinted", false},
    {L"Application Name", PropertySet::Extended, kExtendedNamespace, "Application", false},
    {L"Manager", PropertySet::Extended, kExtendedNamespace, "Manager", false},
    {L"Company", PropertySet::Extended, kExtendedNamespace, "Company", false},
    {L"Hyperlink base", PropertySet::Extended, kExtendedNamespace, "HyperlinkBase", false},
    {L"Template", PropertySet::Extended, kExtendedNamespace, "Template", false},
    {L"Total Editing Time", PropertySet::Extended, kExtendedNamespace, "TotalTime", false},
}};

const PropertyMapping* MappingFor(PropertySet set, std::string_view localName) {
    for (const auto& mapping : kMappings)
        if (mapping.set == set && mapping.localName == localName) return &mapping;
    return nullptr;
}

// The first root binding of the URI wins; an empty prefix stands for the root's default namespace.
const std::string* PrefixFor(const PropertiesPart& part, std::string_view uri) {
    for (const auto& [prefix, boundUri] : part.namespaces)
        if (boundUri == uri) return &prefix;
    return nullptr;
}

// A qualified name in `uri`: with the prefix the root binds to it, or with
// `fallbackPrefix` declared on the element itself.
std::string NameIn(const PropertiesPart& part, std::string_view uri, std::string_view localName,
                   std::string_view fallbackPrefix, std::string& declarations) {
    // With the root binding cp to the core namespace, keywords becomes "cp:keywords"; with that
    // namespace as the default, it stays plain "keywords".
    if (const std::string* prefix = PrefixFor(part, uri))
        return prefix->empty() ? std::string(localName) : *prefix + ":" + std::string(localName);
    // Otherwise the prefix is declared on the new element itself, through declarations, so the
    // root's start tag is never edited.
    declarations += " xmlns:" + std::string(fallbackPrefix) + "=\"" + std::string(uri) + "\"";
    return std::string(fallbackPrefix) + ":" + std::string(localName);
}

std::string NewElement(const PropertiesPart& part, const PropertyMapping& mapping, const std::string& text) {
    std::string declarations;
    // These prefixes are used only when the root binds none to the URI; any URI outside the three
    // listed gets ep.
    std::string fallback = mapping.namespaceUri == kDublinCore     ? "dc"
                           : mapping.namespaceUri == kCoreNamespace ? "cp"
                           : mapping.namespaceUri == kDublinTerms   ? "dcterms"
                                                                    : "ep";
    std::string name = NameIn(part, mapping.namespaceUri, mapping.localName, fallback, declarations);
    if (mapping.isDate) {
        // A date names its type, W3CDTF of the terms namespace it is in.
        size_t colon = name.find(':');
        // An unprefixed name means the terms namespace is the root's default, which an attribute
        // value cannot name, so dcterms is declared on the element for the type value.
        std::string termsPrefix = colon == name.npos ? "dcterms" : name.substr(0, colon);
        if (colon == name.npos) declarations += " xmlns:dcterms=\"" + std::string(kDublinTerms) + "\"";
        std::string typeAttribute = NameIn(part, kSchemaInstance, "type", "xsi", declarations);
        declarations += " " + typeAttribute + "=\"" + termsPrefix + ":W3CDTF\"";
    }
    // A new creation date under a root binding dcterms and xsi gives <dcterms:created
    // xsi:type="dcterms:W3CDTF">text</dcterms:created>.
    return "<" + name + declarations + ">" + text + "</" + name + ">";
}

}  // namespace

bool ReadPropertiesPart(std::string_view partName, std::string xml, PropertySet set, PropertiesPart& part,
                        DocumentProperties& properties, std::string& error) {
    // Everything is built in locals, so part and properties change only when the whole part reads
    // without error.
    PropertiesPart result;
    result.set = set;
    result.partName.assign(partName);
    result.xml = std::move(xml);
    DocumentProperties found;
    xml::XmlReader reader(result.xml);
    auto fail = [&] {
        // The reader's own message when it has one, else a generic one, each after the part name.
        error = std::string(partName) + ": " + (reader.Error().empty() ? "malformed properties" : reader.Error());
        return false;
    };
    while (true) {
        Node node = reader.Next();
        if (node == Node::Error) return fail();
        if (node == Node::End) break;
        // An end tag at depth 0 can only be the root's, so insertAt ends up at its start.
        if (node == Node::EndElement && reader.Depth() == 0) result.insertAt = reader.NodeBegin();
        if (node != Node::StartElement) continue;
        // Depth 1 is the root's start tag; its namespace declarations are all that is taken from
        // it.
        if (reader.Depth() == 1) {
            if (reader.IsEmptyElement()) {
                // "<Properties/>": open it up so that properties can be added.
                TagSpan tag = CurrentTag(reader);
                // The text is rebuilt with an explicit end tag and read again from the start; the
                // new root is not self-closing, so the second read cannot come back here.
                std::string opened = result.xml.substr(0, tag.CloseAt()) + "></" + std::string(reader.Name()) +
                                     ">" + result.xml.substr(tag.end);
                return ReadPropertiesPart(partName, std::move(opened), set, part, properties, error);
            }
            for (const auto& attr : reader.Attributes()) {
                // A default namespace is kept under the empty prefix, which NameIn turns into an
                // unprefixed name.
                if (attr.name == "xmlns") result.namespaces.emplace_back("", std::string(attr.raw));
                else if (xml::PrefixPart(attr.name) == "xmlns")
                    result.namespaces.emplace_back(std::string(xml::LocalPart(attr.name)), std::string(attr.raw));
            }
            continue;
        }
        PropertyElement element;
        element.localName.assign(reader.LocalName());
        element.qualifiedName.assign(reader.Name());
        element.span.start = CurrentTag(reader);
        std::wstring text;
        const PropertyMapping* mapping = MappingFor(set, element.localName);
        // Only simple text properties are read; vectors (the titles of
        // parts, heading pairs) are kept but not represented.
        bool simple = mapping != nullptr;
        // Either call consumes the element up to its end tag, so deeper elements are never seen on
        // their own here; a failure of either fails the whole read.
        if (simple ? !reader.ReadElementText(text, kMaxPropertyText) : !reader.SkipElement()) return fail();
        element.contentEnd = reader.NodeBegin();
        element.span.end = reader.NodeEnd();
        // When a property element repeats, the later value overwrites the earlier one.
        if (mapping) found.builtin[mapping->name] = std::move(text);
        result.elements.push_back(std::move(element));
    }
    // Values read here replace entries of the same name already in properties; other entries stay.
    for (auto& [name, value] : found.builtin) properties.builtin[name] = std::move(value);
    part = std::move(result);
    return true;
}

PropertiesPart EmptyPropertiesPart(PropertySet set) {
    std::string xml =
        set == PropertySet::Core
            ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
              "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
              "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"></cp:coreProperties>"
            : "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
              "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"></Properties>";
    PropertiesPart part;
    DocumentProperties none;
    std::string error;
    // Reading the skeleton fills in namespaces and insertAt; clearing partName then marks a part
    // the package does not hold yet.
    ReadPropertiesPart("", std::move(xml), set, part, none, error);
    part.partName.clear();
    return part;
}

bool WritePropertiesPart(const PropertiesPart& part, const DocumentProperties& before,
                         const DocumentProperties& after, std::string& xml, bool& changed) {
    xml::TextEdits edits;
    for (const auto& mapping : kMappings) {
        if (mapping.set != part.set) continue;
        auto wanted = after.builtin.find(std::wstring_view(mapping.name));
        if (wanted == after.builtin.end()) continue;
        auto old = before.builtin.find(std::wstring_view(mapping.name));
        // A value equal in before and after makes no edit, and one missing from before always
        // counts as changed; properties missing from after were skipped above, so none is ever
        // removed.
        if (old != before.builtin.end() && old->second == wanted->second) continue;
        std::string text;
        xml::AppendEscapedText(text, wanted->second);
        const PropertyElement* element = nullptr;
        // No break: when an element repeats, the last one is edited, the same one whose value
        // ReadPropertiesPart kept.
        for (const auto& e : part.elements)
            if (e.localName == mapping.localName) element = &e;
        if (!element) {
            edits.Insert(part.insertAt, NewElement(part, mapping, text));
        } else if (element->span.start.empty) {
            edits.Replace(element->span.start.CloseAt(), element->span.end,
                          ">" + text + "</" + element->qualifiedName + ">");
        } else {
            // Otherwise only the content between the start tag and the end tag is replaced,
            // keeping attributes and both tags.
            edits.Replace(element->span.start.end, element->contentEnd, text);
        }
    }
    changed = !edits.Empty();
    // With no edits, xml is left untouched and the call succeeds; otherwise the result is whether
    // the edits could be applied to the kept markup.
    return !changed || edits.Apply(part.xml, xml);
}

}  // namespace sheet::xlsx
