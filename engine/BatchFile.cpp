/*
 * Holds one file-list entry and turns it to and from its [Files] block of key lines in the project
 * file. Load matches each line against the keys by prefix and stops at the end line; Save writes
 * the keys in a fixed order, so a saved entry reads back the same apart from the fields kept only
 * in memory.
 */
#include "engine/BatchFile.h"

#include "engine/ProjectText.h"
#include "engine/StatusWords.h"
#include "util/Paths.h"
#include "util/Text.h"

#include <windows.h>

namespace {

constexpr std::string_view kEnd = "[End Files]";
constexpr std::string_view kFileKey = "File:";
constexpr std::string_view kStatusKey = "Status:";
constexpr std::string_view kTargetKey = "Target File:";
constexpr std::string_view kCheckedKey = "Checked:";

}  // namespace

// A new entry starts with the unprocessed status word and, by the field defaults, checked with no
// targets.
CBatchFile::CBatchFile() : m_status(StatusWords::kUnprocessed) {}

CBatchFile::CBatchFile(std::wstring path) : CBatchFile() { m_path = std::move(path); }

CBatchFile::CBatchFile(std::wstring_view folder, std::wstring_view name)
    : CBatchFile(JoinPath(folder, name)) {}

void CBatchFile::SetStatus(std::wstring_view status) {
    if (status.size() > kMaxStatusLength) {
        status = status.substr(0, kMaxStatusLength);
        // Cutting a 300-unit text leaves 255 units; if unit 255 opens a surrogate pair it goes
        // too, leaving 254.
        if (IS_HIGH_SURROGATE(status.back())) status.remove_suffix(1);  // keep pairs whole
    }
    m_status = status;
}

const std::wstring* CBatchFile::GetTarget(std::size_t index) const {
    return index < m_targets.size() ? &m_targets[index] : nullptr;
}

bool CBatchFile::Load(std::istream& in) {
    bool sawFile = false;
    std::string line;
    // Unknown lines are passed over; a repeated File:, Status: or Checked: line overrides the
    // earlier one, and targets are appended to any already held.
    while (ReadProjectLine(in, line) && line != kEnd) {
        if (auto value = ValueAfterKey(line, kFileKey)) {
            m_path = ProjectTextToWide(*value);
            sawFile = true;
        } else if (auto value = ValueAfterKey(line, kStatusKey)) {
            SetStatus(ProjectTextToWide(*value));
        } else if (auto value = ValueAfterKey(line, kTargetKey)) {
            // An empty Target File: value adds no target.
            if (!value->empty()) m_targets.push_back(ProjectTextToWide(*value));
        } else if (auto value = ValueAfterKey(line, kCheckedKey)) {
            // Any nonzero number counts as checked; without a Checked: line the entry stays
            // checked.
            m_checked = TextToInt(*value) != 0;
        }
    }
    return sawFile;
}

bool CBatchFile::Save(std::ostream& out) const {
    WriteProjectLine(out, kBlockHeader);
    WriteKeyLine(out, kFileKey, m_path);
    WriteKeyLine(out, kStatusKey, m_status);
    for (const std::wstring& target : m_targets) WriteKeyLine(out, kTargetKey, target);
    WriteKeyLine(out, kCheckedKey, m_checked ? 1 : 0);
    WriteProjectLine(out, kEnd);
    return true;
}
