// Changes to the relationships of one part and to the content types of the
// package, collected while a workbook is written and then applied to the
// markup as read, so that entries that did not change stay as written.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xlsx/Package.h"
#include "formats/xml/XmlWriter.h"

namespace sheet::xlsx {

class RelationshipEdits {
public:
    explicit RelationshipEdits(const Relationships& rels) : rels_(rels) {}

    // Adds a relationship to an internal part and returns its id.
    std::string Add(std::string_view type, std::string_view part);
    void Remove(std::string_view id);

    // The internal targets after the changes.
    std::vector<std::string> TargetParts() const;
    bool Changed() const { return !added_.empty() || !removed_.empty(); }
    bool Apply(std::string& xml) const;

private:
    struct Added {
        std::string id, type, target, part;
    };
    const Relationships& rels_;
    std::vector<Added> added_;
    std::set<std::string> removed_;
};

class ContentTypeEdits {
public:
    explicit ContentTypeEdits(const ContentTypes& types) : types_(types) {}

    // Gives a part its own content type (unless its extension's default
    // already says so).
    void Set(std::string_view part, std::string_view type);
    void Remove(std::string_view part);
    bool Changed() const { return !edits_.Empty(); }
    bool Apply(std::string& xml) const { return edits_.Apply(types_.xml, xml); }

private:
    const ContentTypes& types_;
    xml::TextEdits edits_;
    std::set<std::string> touched_;
};

}  // namespace sheet::xlsx
