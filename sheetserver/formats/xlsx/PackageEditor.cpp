/*
 * Tracks edits to a zip package against the archive it was read from, then writes the result. Part
 * names are compared through Key, which folds ASCII case. Replaced content and removals are kept
 * by key, and new parts keep the order they were added in. Build walks the original entries first,
 * copying untouched ones as their stored bytes, and then appends the added parts.
 */
#include "formats/xlsx/PackageEditor.h"

#include <algorithm>

#include "formats/zip/ZipWriter.h"

namespace sheet::xlsx {

// Only A-Z are lowered, so "xl/Workbook.xml" and "XL/workbook.xml" share the key
// "xl/workbook.xml"; every other byte is kept as it is.
std::string PackageEditor::Key(std::string_view part) {
    std::string key(part);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

bool PackageEditor::Exists(std::string_view part) const {
    std::string key = Key(part);
    // A removal hides the original entry, but Put clears it, so a part that is removed and then
    // put again exists.
    if (removed_.count(key)) return false;
    return replaced_.count(key) || original_.Find(part);
}

void PackageEditor::Put(std::string_view part, std::string content) {
    std::string key = Key(part);
    // Computed before replaced_ changes, so a part that is already in the original or already put
    // is not appended to added_ a second time; putting the same new part twice writes it once.
    bool known = original_.Find(part) || replaced_.count(key);
    removed_.erase(key);
    replaced_[key] = std::move(content);
    if (!known) added_.emplace_back(part);
}

void PackageEditor::Remove(std::string_view part) {
    std::string key = Key(part);
    removed_.insert(key);
    replaced_.erase(key);
    // Dropping the name from added_ as well keeps Build's replaced_.at lookup from meeting an
    // entry that was erased just above.
    added_.erase(std::remove_if(added_.begin(), added_.end(), [&](const std::string& p) { return Key(p) == key; }),
                 added_.end());
}

bool PackageEditor::Build(std::string& archive, std::string& error) {
    uint16_t dosDate, dosTime;
    zip::CurrentDosDateTime(dosDate, dosTime);
    zip::ZipWriter writer(dosDate, dosTime);
    for (const auto& entry : original_.Entries()) {
        std::string key = Key(entry.name);
        if (removed_.count(key)) continue;
        auto replacement = replaced_.find(key);
        if (replacement == replaced_.end()) {
            writer.AddStored(entry, original_.StoredBytes(entry));
        } else if (!writer.AddContent(entry.name, replacement->second, error)) {
            return false;
        } else {
            // The content is released as soon as it is written, so after Build the replaced texts
            // are empty and a second Build would write empty parts.
            std::string().swap(replacement->second);
        }
    }
    for (const auto& part : added_) {
        // Each name in added_ has a replaced_ entry, because Put adds to both and Remove drops
        // from both.
        std::string& content = replaced_.at(Key(part));
        if (!writer.AddContent(part, content, error)) return false;
        std::string().swap(content);
    }
    return writer.Finish(archive, error);
}

}  // namespace sheet::xlsx
