/*
 * Collects pending changes to one relationships part and to the content-types part, and renders
 * them as text edits over the markup as read. RelationshipEdits keeps added relationships and
 * removed ids beside the read Relationships and produces new XML only in Apply. ContentTypeEdits
 * turns each Set or Remove straight into an entry in TextEdits and records the part in touched_.
 * Once a part is in touched_, later Remove calls for it do nothing.
 */
#include "formats/xlsx/PackageEdits.h"

#include "formats/zip/ZipArchive.h"

namespace sheet::xlsx {

std::string RelationshipEdits::Add(std::string_view type, std::string_view part) {
    std::string id;
    // Counting starts one past the number of existing and added relationships and goes up until an
    // id is free in both; with items rId1 and rId3 and nothing added, it tries rId3, finds it
    // used, and returns rId4.
    for (size_t n = rels_.items.size() + added_.size() + 1;; ++n) {
        id = "rId" + std::to_string(n);
        bool used = rels_.FindId(id) != nullptr;
        for (const auto& a : added_) used |= a.id == id;
        if (!used) break;
    }
    // The target is written relative to the source part, while the package path is kept for
    // TargetParts.
    added_.push_back({id, std::string(type), RelativeTarget(rels_.sourcePart, part), std::string(part)});
    return id;
}

void RelationshipEdits::Remove(std::string_view id) {
    for (auto it = added_.begin(); it != added_.end(); ++it) {
        if (it->id == id) {
            // An id that was only added is simply forgotten; only ids present in the read markup
            // become removals.
            added_.erase(it);
            return;
        }
    }
    if (rels_.FindId(id)) removed_.insert(std::string(id));
}

std::vector<std::string> RelationshipEdits::TargetParts() const {
    std::vector<std::string> parts;
    for (const auto& item : rels_.items)
        if (!item.external && !removed_.count(item.id)) parts.push_back(item.part);
    for (const auto& a : added_) parts.push_back(a.part);
    return parts;
}

bool RelationshipEdits::Apply(std::string& xml) const {
    std::string original = rels_.xml;
    size_t insertAt = rels_.insertAt;
    const std::string& p = rels_.prefix;
    // With no relationships markup as read, a minimal empty part is built, and new entries go just
    // before its closing tag.
    if (original.empty()) {
        original = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "</Relationships>";
        insertAt = original.rfind("</");
    }
    xml::TextEdits edits;
    for (const auto& item : rels_.items)
        if (removed_.count(item.id)) edits.Remove(item.span.start.begin, item.span.end);
    std::string text;
    for (const auto& a : added_) {
        // New elements use the same element prefix as the read markup.
        text += "<" + p + "Relationship Id=\"" + a.id + "\" Type=\"";
        xml::AppendEscapedAttribute(text, a.type);
        text += "\" Target=\"";
        xml::AppendEscapedAttribute(text, a.target);
        text += "\"/>";
    }
    if (!text.empty()) edits.Insert(insertAt, text);
    return edits.Apply(original, xml);
}

void ContentTypeEdits::Set(std::string_view part, std::string_view type) {
    std::string key(part);
    // Nothing is written when the part's current type already matches and the part has not been
    // edited before.
    if (types_.TypeOf(part) == type && !touched_.count(key)) return;
    touched_.insert(key);
    if (const auto* existing = types_.FindOverride(part)) {
        std::string value;
        xml::AppendEscapedAttribute(value, type);
        // An existing override keeps its place; only its ContentType value is rewritten.
        edits_.Replace(existing->typeAttribute.valueBegin, existing->typeAttribute.valueEnd, value);
        return;
    }
    std::string text = "<" + types_.prefix + "Override PartName=\"";
    // Override part names are absolute, so "xl/a.xml" is written as "/xl/a.xml".
    xml::AppendEscapedAttribute(text, std::string(1, '/').append(part));
    text += "\" ContentType=\"";
    xml::AppendEscapedAttribute(text, type);
    text += "\"/>";
    edits_.Insert(types_.insertAt, text);
}

void ContentTypeEdits::Remove(std::string_view part) {
    std::string key(part);
    // A part that was already set or removed is left as the earlier edit made it.
    if (touched_.count(key)) return;
    touched_.insert(key);
    // Only an explicit override is removed; a default by extension is left in place.
    if (const auto* existing = types_.FindOverride(part)) edits_.Remove(existing->span.start.begin, existing->span.end);
}

}  // namespace sheet::xlsx
