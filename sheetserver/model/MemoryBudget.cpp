#include "model/MemoryBudget.h"

#include <atomic>

namespace sheet {
namespace {

std::atomic<size_t> ceiling{kDefaultMemoryCeiling};

// A red-black tree node's links and colour, beside its value.
constexpr size_t kMapNodeOverhead = 4 * sizeof(void*);

size_t HeapTextCost(const std::wstring& text) {
    // Short texts live inside the string object itself.
    return text.capacity() > std::wstring().capacity() ? (text.capacity() + 1) * sizeof(wchar_t) : 0;
}

}  // namespace

void SetMemoryCeiling(size_t bytes) { ceiling = bytes; }
size_t MemoryCeiling() { return ceiling; }

std::string NotEnoughMemoryText(size_t ceiling) {
    return "not enough memory (reading it would take more than " + std::to_string(ceiling >> 20) + " MB)";
}

bool MemoryBudget::Charge(size_t bytes) {
    if (bytes > ceiling_ || used_ > ceiling_ - bytes) return false;
    used_ += bytes;
    return true;
}

size_t ModelCostOf(const Cell& cell) {
    return kMapNodeOverhead + sizeof(std::pair<const CellRef, Cell>) + HeapTextCost(cell.value.text) +
           HeapTextCost(cell.formula);
}

}  // namespace sheet
