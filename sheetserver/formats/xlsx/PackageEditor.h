// The parts of a package being written: those of the package it was read
// from, in their original order, minus removed parts, with replaced content
// where something changed, and new parts at the end. An unchanged part is
// written with its stored (compressed) bytes exactly as read.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/zip/ZipArchive.h"

namespace sheet::xlsx {

class PackageEditor {
public:
    explicit PackageEditor(const zip::ZipArchive& original) : original_(original) {}

    bool Exists(std::string_view part) const;
    // New content for a part; a part that did not exist is added.
    void Put(std::string_view part, std::string content);
    void Remove(std::string_view part);

    // Writes the archive. New content is let go as soon as it is deflated,
    // so that the parts and the archive are not all held at once; the
    // editor is spent afterwards.
    bool Build(std::string& archive, std::string& error);

private:
    static std::string Key(std::string_view part);

    const zip::ZipArchive& original_;
    std::map<std::string, std::string> replaced_;  // by Key
    std::vector<std::string> added_;               // in the order added
    std::set<std::string> removed_;                // by Key
};

}  // namespace sheet::xlsx
