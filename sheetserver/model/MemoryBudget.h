// How much memory reading one file may take. Readers charge what they keep (package bytes, markup, shared
// strings, cells) as they go and stop with "not enough memory" once the
// charge passes the ceiling, rather than growing until the process fails.
#pragma once

#include <cstddef>
#include <string>

#include "model/Workbook.h"

namespace sheet {

constexpr size_t kDefaultMemoryCeiling = size_t{1} << 30;

// The ceiling every new budget gets; the server sets it from its settings.
void SetMemoryCeiling(size_t bytes);
size_t MemoryCeiling();

// The error text of a read that would pass the ceiling.
std::string NotEnoughMemoryText(size_t ceiling);

class MemoryBudget {
public:
    MemoryBudget() : ceiling_(MemoryCeiling()) {}
    explicit MemoryBudget(size_t ceiling) : ceiling_(ceiling) {}

    // False, charging nothing, when `bytes` more would pass the ceiling.
    bool Charge(size_t bytes);
    // Gives back what a transient buffer was charged.
    void Release(size_t bytes) { used_ -= bytes < used_ ? bytes : used_; }

    size_t Used() const { return used_; }
    size_t Ceiling() const { return ceiling_; }
    std::string Refusal() const { return NotEnoughMemoryText(ceiling_); }
    std::wstring WideRefusal() const {
        std::string text = Refusal();
        return std::wstring(text.begin(), text.end());  // ASCII
    }

private:
    size_t ceiling_;
    size_t used_ = 0;
};

// What a cell costs in the model: its node in the sheet's map and its texts.
size_t ModelCostOf(const Cell& cell);

}  // namespace sheet
