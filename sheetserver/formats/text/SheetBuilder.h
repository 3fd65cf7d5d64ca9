// Turns parsed fields into the cells of a worksheet.
#pragma once

#include <cstdint>
#include <string>

#include "formats/text/ParsedField.h"
#include "model/Workbook.h"

namespace sheet::text {

class SheetBuilder {
public:
    // Text-typed fields get the cell format `textFormat` (an index into the
    // workbook's formats).
    SheetBuilder(Sheet& sheet, uint32_t textFormat) : sheet_(sheet), textFormat_(textFormat) {}

    // Adds the field's cell; empty fields make none. Fails, saying why in
    // Error(), when the field lies beyond the worksheet or is longer than a
    // cell may be: the data would otherwise be cut without notice.
    bool Add(const ParsedField& field);

    const std::wstring& Error() const { return error_; }

private:
    Sheet& sheet_;
    uint32_t textFormat_;
    std::wstring error_;
};

}  // namespace sheet::text
