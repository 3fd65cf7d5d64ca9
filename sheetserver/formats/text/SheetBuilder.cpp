/*
 * Turns each parsed field into a cell of the sheet being built. Add checks the field against the
 * grid and length limits, makes a text or General value, and charges its cost to the shared memory
 * budget before storing it, so a refused field leaves the sheet unchanged.
 */
#include "formats/text/SheetBuilder.h"

#include "formats/text/GeneralFormat.h"
#include "formats/text/SheetLimits.h"

namespace sheet::text {

bool SheetBuilder::Add(const ParsedField& field) {
    // Returning true keeps the parser going; an empty field simply leaves its place without a
    // cell.
    if (field.text.empty()) return true;
    if (field.row >= static_cast<size_t>(kMaxRows)) {
        error_ = L"the file has more than " + std::to_wstring(kMaxRows) + L" rows";
        return false;
    }
    if (field.column >= static_cast<size_t>(kMaxColumns)) {
        error_ = L"line " + std::to_wstring(field.row + 1) + L" has more than " +
                 std::to_wstring(kMaxColumns) + L" fields";
        return false;
    }
    if (field.text.size() > kMaxCellTextLength) {
        error_ = L"line " + std::to_wstring(field.row + 1) + L" has a field longer than " +
                 std::to_wstring(kMaxCellTextLength) + L" characters";
        return false;
    }
    Cell cell;
    if (field.type == ColumnType::Text) {
        cell.value = Value::Str(std::wstring(field.text));
        cell.format = textFormat_;
    } else {
        cell.value = GeneralValueOf(field.text);
    }
    if (!budget_.Charge(ModelCostOf(cell))) {
        error_ = budget_.WideRefusal();
        return false;
    }
    // Parsed places count from 0 and cell references from 1: field row 0, column 2 becomes row 1,
    // column 3.
    const CellRef ref{static_cast<int32_t>(field.row) + 1, static_cast<int32_t>(field.column) + 1};
    // Fields arrive in row order, so each cell goes at the end of the map.
    sheet_.cells.emplace_hint(sheet_.cells.end(), ref, std::move(cell));
    return true;
}

}  // namespace sheet::text
