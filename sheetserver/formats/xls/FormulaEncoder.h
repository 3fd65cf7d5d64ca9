// Turning a formula's A1 text into the parsed tokens of BIFF formulas.
#pragma once

#include "formats/xls/BiffRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sheet::xls {

// The sheets formulas may name, and the external sheet table that
// references to other sheets (BIFF8) fill as they are encoded.
class FormulaSheets {
public:
    explicit FormulaSheets(std::vector<std::wstring> names) : names_(std::move(names)) {}

    // The table entry of the sheet span; -1 when a name is not a sheet.
    int IndexOf(std::wstring_view first, std::wstring_view last);
    const std::vector<std::pair<uint16_t, uint16_t>>& Entries() const { return entries_; }
    size_t SheetCount() const { return names_.size(); }

private:
    int Position(std::wstring_view name) const;

    std::vector<std::wstring> names_;
    std::vector<std::pair<uint16_t, uint16_t>> entries_;
};

// The tokens of the formula (its text without the leading "="); false for
// text this application does not encode (functions outside its table,
// union and intersection, whole rows or columns, names, references beyond
// the grid, and references to other sheets in BIFF5).
bool EncodeFormula(std::wstring_view text, BiffVersion version, FormulaSheets& sheets, std::string& tokens);

}  // namespace sheet::xls
