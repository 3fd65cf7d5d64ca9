// The shared formulas of the sheet being read, in legacy and binary
// workbooks alike: the cells each covers and its tokens. A cell of the
// range holds a single exp token that names the shared formula.
#pragma once

#include "formats/xls/ByteOrder.h"
#include "formats/xls/FormulaTokens.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sheet::xls {

class SharedFormulas {
public:
    void Clear() { formulas_.clear(); }
    // Rows and columns from 0; `tokens` must outlive the table.
    void Add(uint32_t firstRow, uint32_t lastRow, uint32_t firstCol, uint32_t lastCol, std::string_view tokens) {
        formulas_.push_back({firstRow, lastRow, firstCol, lastCol, tokens});
    }

    // The tokens to decode for a cell: the shared formula's when the cell's
    // own are its exp token, else the cell's own.
    std::string_view TokensOf(std::string_view tokens, uint32_t row, uint32_t col) const {
        constexpr size_t kExpTokenSize = 5;
        if (tokens.size() != kExpTokenSize || ReadU8(tokens, 0) != ptg::kExp) return tokens;
        for (const Formula& formula : formulas_) {
            if (row >= formula.firstRow && row <= formula.lastRow && col >= formula.firstCol && col <= formula.lastCol)
                return formula.tokens;
        }
        return tokens;  // an array or table formula: not decoded
    }

private:
    struct Formula {
        uint32_t firstRow, lastRow, firstCol, lastCol;
        std::string_view tokens;
    };
    std::vector<Formula> formulas_;
};

}  // namespace sheet::xls
