/*
 * Writes one R1C1 formula into a line of cells on every target worksheet, and saves the workbook
 * only when every cell took it. Execute first gathers a Strip for each listed column or row of
 * each sheet, sized from the used area, before any cell changes. FillStrip then picks the position
 * by the placement rule, inserts a cell when the rule asks for one, and sets the formula.
 * ParseField rebuilds the index list from the ColRow text with the parser that the position type
 * selects.
 */
#include "operations/BatchOperationFormula.h"

#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "operations/FormulaLineList.h"
#include "operations/WorkbookSave.h"
#include "util/Text.h"

namespace {

constexpr std::string_view kAddFormulaTypeKey = "AddFormulaType:";
constexpr std::string_view kPositionTypeKey = "PositionType:";
constexpr std::string_view kPositionKey = "Position:";
constexpr std::string_view kFormulaKey = "Formula:";
constexpr std::string_view kColRowKey = "ColRow:";

// The Shift and CopyOrigin arguments of Insert: a row of formulas pushes its
// column's cells down, a column of formulas pushes its row's cells right.
struct InsertArguments {
    long shift;
    long copyOrigin;
};
constexpr InsertArguments kInsertIntoRow{2, 1};
constexpr InsertArguments kInsertIntoColumn{1, 2};

// A cell by its row and column, from 1; null for one the sheet refuses.
CVexRange* CellAt(CVexSheet& sheet, int row, int column) {
    if (row < 1 || column < 1) return nullptr;
    return sheet.GetRangeByIndex(row, column, row, column);
}

// Counts rows when countRows is set and columns otherwise. A null range, or a null Rows or Columns
// result, counts as 0.
long LineCount(CVexRange* range, bool countRows) {
    CVexRange* lines = range ? (countRows ? range->Rows() : range->Columns()) : nullptr;
    return lines ? lines->Count() : 0;
}

}  // namespace

bool BatchOperationFormula::ParseList(int positionType, std::wstring& text, std::vector<int>& indices) {
    return ListsColumns(positionType) ? ParseColumnList(text, indices) : ParseRowList(text, indices);
}

bool BatchOperationFormula::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    if (indices_.empty()) {
        ReportError(L"Formula: no column or row is listed (\"%s\")\n", colRow_.c_str());
        return false;
    }
    std::vector<CVexSheet*> sheets;
    GetTargetSheets(workbook, sheets);
    if (sheets.empty()) {
        ReportError(L"Formula: no worksheet to write into in [%s]\n", WorkbookLabel(workbook).c_str());
        return false;
    }

    // All strips are built before the first insert, so each strip's extent comes from the used
    // area as it was before any cell moved.
    std::vector<Strip> strips;
    for (CVexSheet* sheet : sheets) BuildStrips(*sheet, strips);
    bool allTaken = true;
    bool written = false;
    // FillStrip is called before the && so every strip is tried even after a failure, each refusal
    // adding its own error line. Any failure then blocks the save.
    for (const Strip& strip : strips) allTaken = FillStrip(strip, written) && allTaken;
    if (!allTaken) return false;
    if (!written) {
        // Position 0, or only lines 0 listed: no line addresses a cell.
        ReportError(L"Formula: no cell received the formula (position %d) in [%s]\n", position_,
                    WorkbookLabel(workbook).c_str());
        return false;
    }
    return SaveWorkbook(*this, workbook);
}

void BatchOperationFormula::BuildStrips(CVexSheet& sheet, std::vector<Strip>& strips) {
    const bool intoRows = ListsColumns(positionType_);
    // With columns listed and a used area 10 rows tall, index 3 gives the strip R1C3 to R10C3.
    const long length = LineCount(sheet.UsedRange(), intoRows);
    for (int index : indices_) {
        // Line 0 or a negative one is no line of the sheet.
        if (index < 1 || length < 1) continue;
        CVexRange* range = intoRows ? sheet.GetRangeByIndex(1, index, length, index)
                                    : sheet.GetRangeByIndex(index, 1, index, length);
        if (range) strips.push_back({&sheet, range, index});
    }
}

bool BatchOperationFormula::FillStrip(const Strip& strip, bool& written) {
    const bool intoRows = ListsColumns(positionType_);
    const long length = LineCount(strip.range, intoRows);
    // For the last-line types the position is the strip's length, its last used cell; otherwise it
    // is the stored position.
    const bool last = positionType_ == kLastRow || positionType_ == kLastColumn;
    long position = last ? length : position_;
    const bool outside = position < 0 || position > length;
    // Example with a 10-cell strip: position 3 gives 3 to overwrite, 4 to insert after and 3 to
    // insert in front of. Position 12 or -1 is outside and gives 11, 11 and 10.
    switch (addFormulaType_) {
    case kOverwrite: position = outside ? length + 1 : position; break;
    case kInsertAfter: position = outside ? length + 1 : position + 1; break;
    case kInsertInFrontOf: position = outside ? length : position; break;
    default:
        ReportError(L"Formula: unknown placement %d on sheet [%s]\n", addFormulaType_, SheetLabel(*strip.sheet).c_str());
        return false;
    }
    const int row = intoRows ? static_cast<int>(position) : strip.index;
    const int column = intoRows ? strip.index : static_cast<int>(position);
    // Position 0 addresses no cell: that line gets no formula.
    if (row < 1 || column < 1) return true;

    CVexRange* cell = CellAt(*strip.sheet, row, column);
    // For the two insert types a cell is first inserted at the address, pushing the existing cells
    // along the line. The address is then looked up again, so the formula is set on whatever now
    // sits there.
    if (addFormulaType_ != kOverwrite) {
        const InsertArguments insert = intoRows ? kInsertIntoRow : kInsertIntoColumn;
        if (!cell || !cell->Insert(insert.shift, insert.copyOrigin)) {
            ReportError(L"Formula: can not insert a cell at R%dC%d on sheet [%s]\n", row, column,
                        SheetLabel(*strip.sheet).c_str());
            return false;
        }
        cell = CellAt(*strip.sheet, row, column);
    }
    if (!cell || !cell->SetFormulaR1C1(formula_)) {
        ReportError(L"Formula: [%s] refused at R%dC%d on sheet [%s]\n", formula_.c_str(), row, column,
                    SheetLabel(*strip.sheet).c_str());
        return false;
    }
    written = true;
    return true;
}

void BatchOperationFormula::ParseField(std::string_view line) {
    if (auto value = ValueAfterKey(line, kAddFormulaTypeKey)) {
        addFormulaType_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kPositionTypeKey)) {
        positionType_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kPositionKey)) {
        position_ = TextToInt(*value);
    } else if (auto value = ValueAfterKey(line, kFormulaKey)) {
        formula_ = ProjectTextToWide(*value);
    } else if (auto value = ValueAfterKey(line, kColRowKey)) {
        // PositionType is written before ColRow, so the list is read with
        // the parser it selects. The stored text stays as it was read.
        colRow_ = ProjectTextToWide(*value);
        std::wstring list = colRow_;
        // Cleared first, so a later ColRow line replaces the list rather than adding to it. A list
        // the parser refuses is not reported here; if it leaves the list empty, that shows up as
        // Execute's error.
        indices_.clear();
        ParseList(positionType_, list, indices_);
    }
}

void BatchOperationFormula::WriteFields(std::ostream& out) const {
    // Moving PositionType after ColRow would make ParseField read the list with the position type
    // left over from before.
    WriteKeyLine(out, kAddFormulaTypeKey, addFormulaType_);
    WriteKeyLine(out, kPositionTypeKey, positionType_);
    WriteKeyLine(out, kPositionKey, position_);
    WriteKeyLine(out, kFormulaKey, formula_);
    WriteKeyLine(out, kColRowKey, colRow_);
}
