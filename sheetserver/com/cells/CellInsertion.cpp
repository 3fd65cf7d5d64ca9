/*
 * Inserts blank cells by moving existing cells down or right, then re-points references in every
 * formula of the workbook. Shift maps both directions onto one frame. In that frame, "along" is
 * the axis of the move and "across" is the band of lines that moves. InsertCells refuses the
 * insertion before any change when content would fall off the grid. It then reads the neighbour
 * formats before moving anything, moves the cells, formats the new cells and rewrites the
 * formulas.
 */
#include "CellInsertion.h"

#include "../DispatchError.h"
#include "FormulaReferences.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace sheetserver {

namespace {

// Inserted cells get a format only while there are not more of them than this.
constexpr int64_t kMaxFormattedInsertedCells = int64_t{1} << 20;

// The block that moves, seen along the direction of the shift: `along` is
// the row (shifting down) or column (shifting right), `across` the other.
class Shift {
public:
    Shift(const sheet::RangeRef& range, InsertShift direction) : direction_(direction) {
        if (direction == InsertShift::Down) {
            start_ = range.first.row;
            count_ = range.last.row - range.first.row + 1;
            acrossFirst_ = range.first.col;
            acrossLast_ = range.last.col;
            limit_ = sheet::kMaxRows;
        } else {
            start_ = range.first.col;
            count_ = range.last.col - range.first.col + 1;
            acrossFirst_ = range.first.row;
            acrossLast_ = range.last.row;
            limit_ = sheet::kMaxColumns;
        }
    }

    // These helpers read or build a cell in the along/across frame, so the code that follows is
    // written once for both directions.
    int32_t Along(sheet::CellRef cell) const { return direction_ == InsertShift::Down ? cell.row : cell.col; }
    int32_t Across(sheet::CellRef cell) const { return direction_ == InsertShift::Down ? cell.col : cell.row; }
    sheet::CellRef Make(int32_t along, int32_t across) const {
        return direction_ == InsertShift::Down ? sheet::CellRef{along, across} : sheet::CellRef{across, along};
    }

    // Only cells at or past the start, inside the band across, move. Cells beside the band stay
    // put.
    bool Moves(sheet::CellRef cell) const {
        return Along(cell) >= start_ && Across(cell) >= acrossFirst_ && Across(cell) <= acrossLast_;
    }
    // The sum is taken in 64 bits so it cannot overflow. A cell falls off when its new place would
    // pass the grid's last row or column.
    bool FallsOff(sheet::CellRef cell) const { return int64_t{Along(cell)} + count_ > limit_; }
    sheet::CellRef Moved(sheet::CellRef cell) const { return Make(Along(cell) + count_, Across(cell)); }

    int32_t Start() const { return start_; }
    int32_t Count() const { return count_; }
    int32_t AcrossFirst() const { return acrossFirst_; }
    int32_t AcrossLast() const { return acrossLast_; }
    int32_t Limit() const { return limit_; }
    InsertShift Direction() const { return direction_; }

private:
    InsertShift direction_;
    int32_t start_ = 0;
    int32_t count_ = 0;
    int32_t acrossFirst_ = 0;
    int32_t acrossLast_ = 0;
    int32_t limit_ = 0;
};

bool SameName(std::wstring_view a, std::wstring_view b) {
    // Sheet names match without regard to case, comparing ordinally.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// Moves the reference's corners that lie in the moving block; a reference
// reaches into the block only when it lies wholly within the moving lines
// across the shift. Whole columns (shifting down) or rows (shifting right)
// keep spanning the grid.
ReferenceEdit Adjust(const Shift& shift, FormulaReference& ref) {
    const bool down = shift.Direction() == InsertShift::Down;
    // A whole-column reference, when shifting down, or a whole-row reference, when shifting right,
    // keeps spanning the grid.
    if ((down && ref.kind == FormulaReference::Kind::Columns) || (!down && ref.kind == FormulaReference::Kind::Rows))
        return ReferenceEdit::Keep;
    const sheet::CellRef first = ref.range.first, last = ref.range.last;
    // A reference that sticks out of the band across is left alone. For example, inserting into
    // B2:C3 leaves A1:C5 unchanged.
    if (shift.Across(first) < shift.AcrossFirst() || shift.Across(last) > shift.AcrossLast())
        return ReferenceEdit::Keep;

    int64_t newFirst = shift.Along(first), newLast = shift.Along(last);
    // Each corner at or past the start moves by the count. Inserting two rows at row 5 over
    // columns A to D turns A3:B7 into A3:B9.
    if (newFirst >= shift.Start()) newFirst += shift.Count();
    if (newLast >= shift.Start()) newLast += shift.Count();
    if (newFirst == shift.Along(first) && newLast == shift.Along(last)) return ReferenceEdit::Keep;
    // A reference whose first corner passes the edge has nowhere to go and is reported as invalid.
    if (newFirst > shift.Limit()) return ReferenceEdit::Invalid;
    if (newLast > shift.Limit()) newLast = shift.Limit();  // an area reaching the edge stays at the edge
    ref.range.first = shift.Make(static_cast<int32_t>(newFirst), shift.Across(first));
    ref.range.last = shift.Make(static_cast<int32_t>(newLast), shift.Across(last));
    return ReferenceEdit::Changed;
}

void AdjustFormulas(sheet::Workbook& book, const sheet::Sheet& changed, const Shift& shift) {
    for (auto& sheet : book.sheets) {
        for (auto& [ref, cell] : sheet->cells) {
            if (cell.formula.empty()) continue;
            std::wstring edited = EditReferences(cell.formula, [&](std::wstring_view sheetName, FormulaReference& r) {
                // A reference without a sheet name means the formula's own sheet.
                const bool here = sheetName.empty() ? sheet.get() == &changed : SameName(sheetName, changed.name);
                return here ? Adjust(shift, r) : ReferenceEdit::Keep;
            });
            // Only a formula whose text changed marks its sheet modified.
            if (edited != cell.formula) {
                cell.formula = std::move(edited);
                sheet->modified = true;
            }
        }
    }
}

// The formats of the neighbours the inserted cells copy, by their place across.
std::vector<std::pair<int32_t, uint32_t>> NeighbourFormats(const sheet::Sheet& sheet, const Shift& shift,
                                                           FormatOrigin origin) {
    std::vector<std::pair<int32_t, uint32_t>> formats;
    if (origin == FormatOrigin::None) return formats;
    // Read before the move: the cells below or to the right are still at Start.
    const int32_t along = origin == FormatOrigin::LeftOrAbove ? shift.Start() - 1 : shift.Start();
    if (along < 1) return formats;
    for (const auto& [ref, cell] : sheet.cells) {
        if (shift.Along(ref) == along && shift.Across(ref) >= shift.AcrossFirst() &&
            shift.Across(ref) <= shift.AcrossLast() && cell.format != 0)
            formats.emplace_back(shift.Across(ref), cell.format);
    }
    return formats;
}

}  // namespace

void InsertCells(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range, InsertShift direction,
                 FormatOrigin origin) {
    const Shift shift(range, direction);
    for (const auto& [ref, cell] : sheet.cells) {
        // Every cell is checked before anything changes. Cells without content that fall off are
        // dropped during the move, without an error.
        if (shift.Moves(ref) && shift.FallsOff(ref) && cell.HasContent())
            throw CallFailure(L"Cells that hold something would be pushed off the sheet; nothing was inserted.");
    }

    const auto formats = NeighbourFormats(sheet, shift, origin);
    // Moved cells are gathered and added back only after the erase pass. Otherwise a cell could
    // land on one that has not moved yet, or be met again by the loop.
    std::vector<std::pair<sheet::CellRef, sheet::Cell>> moving;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end();) {
        if (!shift.Moves(it->first)) {
            ++it;
            continue;
        }
        if (!shift.FallsOff(it->first)) moving.emplace_back(shift.Moved(it->first), std::move(it->second));
        it = sheet.cells.erase(it);
    }
    for (auto& [ref, cell] : moving) sheet.cells.emplace(ref, std::move(cell));

    // The new cells get formats only while the total stays at or under 2^20. Beyond that, they
    // stay unformatted.
    if (int64_t{shift.Count()} * static_cast<int64_t>(formats.size()) <= kMaxFormattedInsertedCells) {
        for (const auto& [across, format] : formats) {
            for (int32_t along = shift.Start(); along < shift.Start() + shift.Count(); ++along)
                sheet.cells[shift.Make(along, across)].format = format;
        }
    }
    // Formulas are adjusted after the move, so formulas that moved are rewritten at their new
    // places too.
    AdjustFormulas(book, sheet, shift);
    sheet.modified = true;
}

}  // namespace sheetserver
