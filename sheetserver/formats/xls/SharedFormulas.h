// The shared formulas of the sheet being read, in legacy and binary
// workbooks alike: the cells each covers and its tokens. A cell of the
// range holds a single exp token that names the shared formula by the row
// of its first cell (and in legacy files its column too).
#pragma once

#include "formats/xls/BiffRecords.h"
#include "formats/xls/ByteOrder.h"
#include "formats/xls/FormulaTokens.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

namespace sheet::xls {

class SharedFormulas {
public:
    explicit SharedFormulas(BiffVersion version) : wideRows_(version == BiffVersion::Biff12) {}

    void Clear() { formulas_.clear(); }
    // Rows and columns from 0; `tokens` must outlive the table.
    void Add(uint32_t firstRow, uint32_t lastRow, uint32_t firstCol, uint32_t lastCol, std::string_view tokens) {
        formulas_[{firstRow, firstCol}] = {lastRow, lastCol, tokens};
    }

    // The tokens to decode for a cell: the shared formula's when the cell's
    // own are its exp token, else the cell's own. Formulas are found by
    // their first cell, so that a sheet of many costs no search through all.
    std::string_view TokensOf(std::string_view tokens, uint32_t row, uint32_t col) const {
        constexpr size_t kExpTokenSize = 5;
        if (tokens.size() != kExpTokenSize || ReadU8(tokens, 0) != ptg::kExp) return tokens;
        const uint32_t firstRow = wideRows_ ? ReadU32(tokens, 1) : ReadU16(tokens, 1);
        // Ranges that start on one row do not overlap: the one that starts
        // nearest before the cell's column is the only one that may hold it.
        auto found = formulas_.upper_bound({firstRow, col});
        if (found == formulas_.begin()) return tokens;
        --found;
        const auto& [first, formula] = *found;
        if (first.first == firstRow && row >= firstRow && row <= formula.lastRow && col <= formula.lastCol)
            return formula.tokens;
        return tokens;  // an array or table formula: not decoded
    }

private:
    struct Formula {
        uint32_t lastRow, lastCol;
        std::string_view tokens;
    };
    bool wideRows_;  // binary workbooks: 32-bit rows and no column in the exp token
    std::map<std::pair<uint32_t, uint32_t>, Formula> formulas_;  // by first row and column
};

}  // namespace sheet::xls
