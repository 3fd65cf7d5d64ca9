// The shared string table a workbook writer fills as it writes text cells:
// each distinct text once, in the order first used, and how many cells use
// one.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sheet::xls {

class StringTable {
public:
    uint32_t IndexOf(const std::wstring& text) {
        ++uses_;
        auto [it, added] = index_.emplace(text, static_cast<uint32_t>(strings_.size()));
        if (added) strings_.push_back(text);
        return it->second;
    }
    const std::vector<std::wstring>& Strings() const { return strings_; }
    uint32_t Uses() const { return uses_; }

private:
    std::unordered_map<std::wstring, uint32_t> index_;
    std::vector<std::wstring> strings_;
    uint32_t uses_ = 0;
};

}  // namespace sheet::xls
