/*
 * Turns dispatch arguments into grid positions for Range, Cells and Insert. A string is parsed as
 * an A1 address or as column letters, a range object of this server is taken as its rectangle, and
 * numbers are used as they come. Every bad input ends in a CallFailure.
 */
#include "RangeArguments.h"

#include "DispatchError.h"
#include "Invocation.h"
#include "RangeObject.h"

#include "model/Address.h"

#include <algorithm>

namespace sheetserver {

namespace {

// VT_TYPEMASK drops flag bits such as VT_BYREF, so a string passed by reference counts as text
// too.
bool IsText(const Argument& argument) { return (V_VT(&argument.Raw()) & VT_TYPEMASK) == VT_BSTR; }

// A range object only counts when it is one of this server's RangeObjects on the same sheet,
// compared by handle Identity; any other argument type goes to Mismatch.
sheet::RangeRef RangeOf(const SheetHandle& sheet, const Argument& argument) {
    if (IsText(argument)) {
        const std::wstring address = argument.String();
        sheet::RangeRef range;
        if (!sheet::ParseRange(address, range)) throw CallFailure(L"'" + address + L"' is not a cell address.");
        return range;
    }
    if ((V_VT(&argument.Raw()) & VT_TYPEMASK) == VT_DISPATCH) {
        auto other = OwnObjectOf<RangeObject>(argument.Object().Get());
        if (!other) throw CallFailure(L"Only ranges of this application can name cells.");
        if (other->Handle().Identity() != sheet.Identity())
            throw CallFailure(L"A range of another sheet cannot name cells here.");
        return other->Range();
    }
    argument.Mismatch();
}

int32_t ColumnOf(const Argument& column) {
    if (IsText(column)) {
        const std::wstring letters = column.String();
        int32_t number = 0;
        if (!sheet::ParseColumnLetters(letters, number)) throw CallFailure(L"'" + letters + L"' names no column.");
        return number;
    }
    return column.Long();
}

}  // namespace

// With both arguments the result is their bounding rectangle in either order: "D5" and "B2" give
// rows min(5,2)=2 to max(5,2)=5 and columns 2 to 4, that is B2:D5.
sheet::RangeRef RangeFromArguments(const SheetHandle& sheet, const Argument& cell1, const Argument& cell2) {
    sheet::RangeRef range = RangeOf(sheet, cell1);
    if (cell2.IsMissing()) return range;
    const sheet::RangeRef second = RangeOf(sheet, cell2);
    range.first.row = std::min(range.first.row, second.first.row);
    range.first.col = std::min(range.first.col, second.first.col);
    range.last.row = std::max(range.last.row, second.last.row);
    range.last.col = std::max(range.last.col, second.last.col);
    return range;
}

sheet::CellRef CellAt(const sheet::RangeRef& within, const Argument& row, const Argument& column) {
    int64_t rowNumber = 0;
    int64_t columnNumber = 0;
    // With one argument, cells are numbered row by row across the width of within: in B2:D5 (width
    // 3), Cells(5) gives row 2 + 4/3 = 3 and column 2 + 4%3 = 3, that is C3.
    if (column.IsMissing()) {
        const int64_t index = row.Long();
        const int64_t width = within.last.col - within.first.col + 1;
        if (index < 1) throw CallFailure(L"Cell numbers start at 1.");
        rowNumber = within.first.row + (index - 1) / width;
        columnNumber = within.first.col + (index - 1) % width;
    } else {
        // The sums are done in int64 so that a huge or negative row cannot wrap before the bounds
        // check; a missing row counts as 1.
        rowNumber = within.first.row + int64_t{row.Long(1)} - 1;
        columnNumber = within.first.col + int64_t{ColumnOf(column)} - 1;
    }
    if (rowNumber < 1 || rowNumber > sheet::kMaxRows || columnNumber < 1 || columnNumber > sheet::kMaxColumns)
        throw CallFailure(L"The cell lies outside the sheet.");
    return {static_cast<int32_t>(rowNumber), static_cast<int32_t>(columnNumber)};
}

// Without a shift, as in the spreadsheet, whole rows and wide ranges move
// down, whole columns and tall ones right.
InsertShift InsertShiftFrom(const Argument& shift, const sheet::RangeRef& range) {
    if (shift.IsMissing()) {
        const bool wholeRows = range.first.col == 1 && range.last.col == sheet::kMaxColumns;
        const bool wholeColumns = range.first.row == 1 && range.last.row == sheet::kMaxRows;
        if (wholeRows) return InsertShift::Down;
        if (wholeColumns) return InsertShift::Right;
        // A range as wide as it is tall, or wider, moves down: A1:D2 spans 3 columns against 1
        // row, so Down; A1:B5 spans 1 against 4, so Right; a single cell, 0 against 0, goes Down.
        return range.last.col - range.first.col >= range.last.row - range.first.row ? InsertShift::Down
                                                                                    : InsertShift::Right;
    }
    switch (shift.Long()) {
        case 1:
        case -4161: return InsertShift::Right;
        case 2:
        case -4121: return InsertShift::Down;
        default: throw CallFailure(L"Shift must be 1 or -4161 (right), or 2 or -4121 (down).");
    }
}

FormatOrigin FormatOriginFrom(const Argument& origin) {
    // A missing CopyOrigin reads as 0, so by default the format comes from the left or above.
    switch (origin.Long(0)) {
        case 0: return FormatOrigin::LeftOrAbove;
        case 1: return FormatOrigin::RightOrBelow;
        default: return FormatOrigin::None;
    }
}

}  // namespace sheetserver
