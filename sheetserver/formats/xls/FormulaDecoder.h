// Turning the parsed tokens of a BIFF formula back into its A1 text.
#pragma once

#include "formats/xls/BiffRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheet::xls {

// What formulas refer to outside themselves: sheets, and their entries in
// the external sheet table, and defined names.
struct FormulaContext {
    struct SheetSpan {
        bool internal = false;
        int32_t first = -1, last = -1;  // sheet positions
    };
    std::vector<std::wstring> sheetNames;
    std::vector<SheetSpan> externSheets;
    std::vector<bool> supBookInternal;
    std::vector<std::wstring> names;

    void ReadSupBook(std::string_view data);
    void ReadExternSheet(std::string_view data, BiffVersion version);
    void ReadName(std::string_view data, BiffVersion version, uint16_t codePage);
};

// The formula's text without its leading "="; false for tokens this
// application does not read (array formulas, external references, macro
// functions), which leaves `text` undefined. The cell's row and column
// (from 0) resolve the relative references of a shared formula.
bool DecodeFormula(std::string_view tokens, BiffVersion version, const FormulaContext& context, uint32_t row,
                   uint32_t col, std::wstring& text);

// A sheet name (or a span "First:Last") as formulas write it, with its "!":
// quoted when it is not a plain word or reads as a cell reference.
std::wstring SheetPrefix(std::wstring_view name);

}  // namespace sheet::xls
