// Turns parsed fields into the cells of a worksheet.
#pragma once

#include <cstdint>
#include <string>

#include "formats/text/ParsedField.h"
#include "model/MemoryBudget.h"
#include "model/Workbook.h"

namespace sheet::text {

class SheetBuilder {
public:
    // Text-typed fields get the cell format `textFormat` (an index into the
    // workbook's formats). Each cell is charged to `budget`.
    SheetBuilder(Sheet& sheet, uint32_t textFormat, MemoryBudget& budget)
        : sheet_(sheet), textFormat_(textFormat), budget_(budget) {}

    // Adds the field's cell; empty fields make none. Fails, saying why in
    // Error(), when the field lies beyond the worksheet or is longer than a
    // cell may be (the data would otherwise be cut without notice), or when
    // the sheet would pass the memory budget.
    bool Add(const ParsedField& field);

    const std::wstring& Error() const { return error_; }

private:
    Sheet& sheet_;
    uint32_t textFormat_;
    MemoryBudget& budget_;
    std::wstring error_;
};

}  // namespace sheet::text
