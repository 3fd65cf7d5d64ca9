/*
 * Parses the relationships and content types parts of a package into records that keep each
 * element's byte span, and maps relationship targets to part names and back. Both parsers walk the
 * markup with XmlReader, check the root, note where new children go before the root's end tag, and
 * collect the root's direct children; a self-closing root is first rewritten with an end tag and
 * the text parsed again.
 */
#include "formats/xlsx/Package.h"

#include <algorithm>

#include "formats/zip/ZipArchive.h"

namespace sheet::xlsx {
namespace {

// "xl/workbook.xml" gives "xl/"; a name without a slash gives "".
std::string_view DirectoryOf(std::string_view partName) {
    size_t slash = partName.rfind('/');
    return slash == partName.npos ? std::string_view() : partName.substr(0, slash + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each '%' followed by two hex digits becomes that byte; any other '%' is kept as written.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Only ASCII letters change, so extensions such as "PNG" and "png" compare equal.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// "<Root .../>" written as "<Root ...></Root>", so that children can be
// inserted. The in-memory copy only: an unchanged part is stored as read.
std::string OpenedRoot(const std::string& xml, const xml::XmlReader& reader) {
    TagSpan tag = CurrentTag(reader);
    // The end tag reuses the reader's qualified name, prefix included, so it matches the start
    // tag.
    return xml.substr(0, tag.CloseAt()) + "></" + std::string(reader.Name()) + ">" + xml.substr(tag.end);
}

}  // namespace

bool IsRelationshipType(std::string_view type, std::string_view known) {
    // `last` keeps its leading slash, so only a whole final segment matches.
    std::string_view last = known.substr(known.rfind('/'));
    return type == known || type.ends_with(last);
}

std::string RelationshipsPartOf(std::string_view partName) {
    std::string_view dir = DirectoryOf(partName);
    std::string_view file = partName.substr(dir.size());
    return std::string(dir) + "_rels/" + std::string(file) + ".rels";
}

std::string ResolveTarget(std::string_view sourcePart, std::string_view target) {
    // A fragment after '#' is dropped and the rest percent-decoded; a leading '/' makes the target
    // absolute, otherwise it is relative to the source part's directory.
    std::string path = PercentDecoded(target.substr(0, target.find('#')));
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    else path = std::string(DirectoryOf(sourcePart)) + path;
    std::vector<std::string_view> segments;
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == rest.npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        // "xl/worksheets/sheet1.xml" with "../drawings/drawing1.xml" resolves to
        // "xl/drawings/drawing1.xml"; a ".." with nothing left to climb makes the whole result "".
        if (segment == "..") {
            if (segments.empty()) return {};
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string resolved;
    for (auto segment : segments) {
        if (!resolved.empty()) resolved.push_back('/');
        resolved.append(segment);
    }
    return resolved;
}

std::string RelativeTarget(std::string_view sourcePart, std::string_view partName) {
    std::string_view dir = DirectoryOf(sourcePart);
    // From "xl/workbook.xml", "xl/worksheets/sheet2.xml" becomes "worksheets/sheet2.xml"; a part
    // outside the source's directory gets an absolute target such as "/docProps/app.xml", never
    // "..".
    if (partName.starts_with(dir)) return std::string(partName.substr(dir.size()));
    return std::string(1, '/').append(partName);
}

const Relationship* Relationships::FindId(std::string_view id) const {
    for (const auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

const Relationship* Relationships::FindType(std::string_view type) const {
    for (const auto& item : items)
        if (IsRelationshipType(item.type, type)) return &item;
    return nullptr;
}

Relationships EmptyRelationships(std::string_view sourcePart) {
    Relationships rels;
    rels.sourcePart.assign(sourcePart);
    rels.partName = RelationshipsPartOf(sourcePart);
    return rels;
}

bool ParseRelationships(std::string xml, std::string_view sourcePart, Relationships& out, std::string& error) {
    // The set is built locally and moved to `out` only after the whole part parses, so an error
    // leaves `out` unchanged.
    Relationships rels = EmptyRelationships(sourcePart);
    rels.xml = std::move(xml);
    xml::XmlReader reader(rels.xml);
    bool sawRoot = false;
    while (true) {
        auto node = reader.Next();
        if (node == xml::XmlReader::Node::Error) {
            error = rels.partName + ": " + reader.Error();
            return false;
        }
        if (node == xml::XmlReader::Node::End) break;
        // Children of the root sit at depth 2, so the end tag read at depth 0 is the root's; its
        // start is where new relationships go.
        if (node == xml::XmlReader::Node::EndElement && reader.Depth() == 0) rels.insertAt = reader.NodeBegin();
        if (node != xml::XmlReader::Node::StartElement) continue;
        if (!sawRoot) {
            sawRoot = true;
            if (reader.LocalName() != "Relationships") {
                error = rels.partName + ": not a relationships part";
                return false;
            }
            rels.prefix = PrefixOf(reader.Name());
            if (reader.IsEmptyElement())
                return ParseRelationships(OpenedRoot(rels.xml, reader), sourcePart, out, error);
            continue;
        }
        // Only direct children of the root are read.
        if (reader.LocalName() != "Relationship" || reader.Depth() != 2) continue;
        Relationship item;
        item.span.start = CurrentTag(reader);
        std::string mode;
        if (!reader.GetAttribute("Id", item.id) || !reader.GetAttribute("Type", item.type) ||
            !reader.GetAttribute("Target", item.target)) {
            error = rels.partName + ": a relationship lacks its Id, Type or Target";
            return false;
        }
        reader.GetAttribute("TargetMode", mode);
        // Anything but "External" is internal, and only an internal target gets a resolved part
        // name.
        item.external = mode == "External";
        if (!item.external) item.part = ResolveTarget(sourcePart, item.target);
        if (!reader.SkipElement()) continue;  // the error surfaces at the next read
        // The span runs past the element's end tag, covering the whole relationship.
        item.span.end = reader.NodeEnd();
        rels.items.push_back(std::move(item));
    }
    out = std::move(rels);
    return true;
}

std::string ContentTypes::TypeOf(std::string_view partName) const {
    if (const Override* found = FindOverride(partName)) return found->type;
    // Without an override, the default for the lower-cased extension after the last dot applies:
    // "xl/media/image1.PNG" looks up "png"; no dot or no default gives "".
    size_t dot = partName.rfind('.');
    if (dot == partName.npos) return {};
    std::string extension = LowerAscii(partName.substr(dot + 1));
    for (const auto& d : defaults)
        if (d.extension == extension) return d.type;
    return {};
}

const ContentTypes::Override* ContentTypes::FindOverride(std::string_view partName) const {
    for (const auto& o : overrides)
        if (zip::SameName(o.part, partName)) return &o;
    return nullptr;
}

bool ParseContentTypes(std::string xml, ContentTypes& out, std::string& error) {
    ContentTypes types;
    types.xml = std::move(xml);
    xml::XmlReader reader(types.xml);
    bool sawRoot = false;
    while (true) {
        auto node = reader.Next();
        if (node == xml::XmlReader::Node::Error) {
            error = std::string(kContentTypesPart) + ": " + reader.Error();
            return false;
        }
        if (node == xml::XmlReader::Node::End) break;
        if (node == xml::XmlReader::Node::EndElement && reader.Depth() == 0) types.insertAt = reader.NodeBegin();
        if (node != xml::XmlReader::Node::StartElement) continue;
        if (!sawRoot) {
            sawRoot = true;
            if (reader.LocalName() != "Types") {
                error = std::string(kContentTypesPart) + ": not a content types part";
                return false;
            }
            if (reader.IsEmptyElement()) return ParseContentTypes(OpenedRoot(types.xml, reader), out, error);
            types.prefix = PrefixOf(reader.Name());
            continue;
        }
        if (reader.Depth() != 2) continue;
        if (reader.LocalName() == "Default") {
            ContentTypes::Default d;
            std::string extension;
            if (!reader.GetAttribute("Extension", extension) || !reader.GetAttribute("ContentType", d.type)) {
                error = std::string(kContentTypesPart) + ": a default lacks its extension or type";
                return false;
            }
            d.extension = LowerAscii(extension);
            types.defaults.push_back(std::move(d));
        } else if (reader.LocalName() == "Override") {
            ContentTypes::Override o;
            o.span.start = CurrentTag(reader);
            // The span of the ContentType attribute lets a part's type be changed in place through
            // SetAttribute.
            o.typeAttribute = SpanOf(reader, "ContentType");
            std::string name;
            if (!reader.GetAttribute("PartName", name) || !reader.GetAttribute("ContentType", o.type)) {
                error = std::string(kContentTypesPart) + ": an override lacks its part name or type";
                return false;
            }
            // Part names here are absolute, as "/xl/workbook.xml"; resolving against "" drops the
            // slash and normalises the path to "xl/workbook.xml".
            o.part = ResolveTarget("", name);
            if (!reader.SkipElement()) continue;
            o.span.end = reader.NodeEnd();
            types.overrides.push_back(std::move(o));
        }
    }
    out = std::move(types);
    return true;
}

}  // namespace sheet::xlsx
