// VLOOKUP, INDEX, MATCH, and the conditional SUMIF and COUNTIF.
#include "Criteria.h"
#include "Functions.h"

#include "../cells/CellsInRange.h"

#include <cmath>

namespace sheetserver::calc {

namespace {

int32_t Width(const sheet::RangeRef& range) { return range.last.col - range.first.col + 1; }
int32_t Height(const sheet::RangeRef& range) { return range.last.row - range.first.row + 1; }

// The rows of a reference that can hold anything: beyond the sheet's last
// row every cell is empty.
int32_t LastUsefulRow(const Operand& reference) {
    const auto& cells = reference.sheet->cells;
    const int32_t lastRow = cells.empty() ? 0 : cells.rbegin()->first.row;
    return std::min(reference.range.last.row, lastRow);
}

// A whole-number argument; nullopt with `error` set otherwise.
std::optional<int32_t> IndexArg(Evaluator& evaluator, const Operand& argument, sheet::Value& error) {
    const auto number = NumberArg(evaluator, argument, error);
    if (!number) return std::nullopt;
    if (*number < 0 || *number > sheet::kMaxRows) {
        error = sheet::Value::Err(errors::kValue);
        return std::nullopt;
    }
    return static_cast<int32_t>(std::trunc(*number));
}

enum class MatchType { LargestNotAbove = 1, Exact = 0, SmallestNotBelow = -1 };

// Position (from 0) of the value along a line of cells; -1 when not found.
// The ordered kinds expect the line sorted (ascending for LargestNotAbove,
// descending for SmallestNotBelow) and stop at the first cell past the value.
template <class CellAt>
int32_t FindInLine(const sheet::Value& wanted, int32_t length, MatchType type, CellAt cellAt) {
    int32_t found = -1;
    for (int32_t i = 0; i < length; ++i) {
        const sheet::Value& cell = cellAt(i);
        if (type == MatchType::Exact) {
            if (LookupEquals(wanted, cell)) return i;
            continue;
        }
        // Only values of the wanted kind take part.
        if (cell.kind != wanted.kind) continue;
        const int order = CompareValues(cell, wanted);
        if (type == MatchType::LargestNotAbove ? order > 0 : order < 0) break;
        found = i;
        if (order == 0) break;
    }
    return found;
}

Operand VLookup(Evaluator& evaluator, const Arguments& arguments) {
    const sheet::Value wanted = evaluator.Scalar(arguments[0]);
    if (IsError(wanted)) return Operand::Of(wanted);
    const Operand& table = arguments[1];
    if (!table.IsReference()) return Operand::Error(errors::kValue);
    sheet::Value error;
    const auto column = IndexArg(evaluator, arguments[2], error);
    if (!column) return Operand::Of(error);
    if (*column < 1) return Operand::Error(errors::kValue);
    if (*column > Width(table.range)) return Operand::Error(errors::kRef);
    bool approximate = true;
    if (!IsMissing(arguments, 3)) {
        const auto flag = BooleanArg(evaluator, arguments[3], error);
        if (!flag) return Operand::Of(error);
        approximate = *flag;
    }
    const sheet::RangeRef& range = table.range;
    const int32_t rows = std::max(0, LastUsefulRow(table) - range.first.row + 1);
    const int32_t found = FindInLine(wanted, rows, approximate ? MatchType::LargestNotAbove : MatchType::Exact,
                                     [&](int32_t i) -> const sheet::Value& {
                                         return CellValue(*table.sheet, {range.first.row + i, range.first.col});
                                     });
    if (found < 0) return Operand::Error(errors::kNA);
    return Operand::Reference(*table.sheet, {{range.first.row + found, range.first.col + *column - 1},
                                             {range.first.row + found, range.first.col + *column - 1}});
}

Operand Match(Evaluator& evaluator, const Arguments& arguments) {
    const sheet::Value wanted = evaluator.Scalar(arguments[0]);
    if (IsError(wanted)) return Operand::Of(wanted);
    const Operand& line = arguments[1];
    if (!line.IsReference()) return Operand::Error(errors::kNA);
    sheet::Value error;
    MatchType type = MatchType::LargestNotAbove;
    if (!IsMissing(arguments, 2)) {
        const auto number = NumberArg(evaluator, arguments[2], error);
        if (!number) return Operand::Of(error);
        type = *number > 0 ? MatchType::LargestNotAbove : (*number < 0 ? MatchType::SmallestNotBelow : MatchType::Exact);
    }
    const sheet::RangeRef& range = line.range;
    const bool vertical = Width(range) == 1;
    if (!vertical && Height(range) != 1) return Operand::Error(errors::kNA);
    const int32_t length = vertical ? std::max(0, LastUsefulRow(line) - range.first.row + 1) : Width(range);
    const int32_t found = FindInLine(wanted, length, type, [&](int32_t i) -> const sheet::Value& {
        return CellValue(*line.sheet, vertical ? sheet::CellRef{range.first.row + i, range.first.col}
                                               : sheet::CellRef{range.first.row, range.first.col + i});
    });
    if (found < 0) return Operand::Error(errors::kNA);
    return Operand::Of(sheet::Value::Num(found + 1));
}

// INDEX(reference, row, [column]): the cell there; 0 for a row or column
// gives the whole column or row. A line of cells takes one number as the
// position along it.
Operand Index(Evaluator& evaluator, const Arguments& arguments) {
    const Operand& reference = arguments[0];
    if (!reference.IsReference()) {
        return reference.IsError() ? reference : Operand::Error(errors::kValue);
    }
    sheet::Value error;
    const auto first = IndexArg(evaluator, arguments[1], error);
    if (!first) return Operand::Of(error);
    int32_t row = *first, column = 0;
    if (!IsMissing(arguments, 2)) {
        const auto second = IndexArg(evaluator, arguments[2], error);
        if (!second) return Operand::Of(error);
        column = *second;
    } else if (Height(reference.range) == 1) {
        column = row;
        row = 1;
    } else if (Width(reference.range) == 1) {
        column = 1;
    }
    const sheet::RangeRef& range = reference.range;
    if (row > Height(range) || column > Width(range)) return Operand::Error(errors::kRef);
    sheet::RangeRef result = range;
    if (row > 0) result.first.row = result.last.row = range.first.row + row - 1;
    if (column > 0) result.first.col = result.last.col = range.first.col + column - 1;
    return Operand::Reference(*reference.sheet, result);
}

// The cells of `range` meeting the condition; calls take(cell position
// within the range, value) for each. Cells that are not there count as empty.
template <class Take>
std::optional<sheet::Value> ForEachMatching(Evaluator& evaluator, const Operand& range, const Operand& condition,
                                            Take take, int64_t* emptyMatches) {
    if (!range.IsReference()) return sheet::Value::Err(errors::kValue);
    const Criterion criterion(evaluator.Scalar(condition));
    int64_t present = 0;
    ForEachCellIn(range.sheet->cells, range.range, [&](sheet::CellRef ref, const sheet::Cell& cell) {
        ++present;
        if (criterion.Matches(cell.value))
            take(ref.row - range.range.first.row, ref.col - range.range.first.col, cell.value);
    });
    if (emptyMatches && criterion.Matches(sheet::Value{})) *emptyMatches = AreaOf(range.range) - present;
    return std::nullopt;
}

Operand CountIf(Evaluator& evaluator, const Arguments& arguments) {
    double count = 0;
    int64_t empties = 0;
    if (auto failure = ForEachMatching(evaluator, arguments[0], arguments[1],
                                       [&](int32_t, int32_t, const sheet::Value&) { ++count; }, &empties))
        return Operand::Of(*failure);
    return Operand::Of(sheet::Value::Num(count + static_cast<double>(empties)));
}

// The numbers summed are those of `sum range` (by default the tested range
// itself) at the same positions as the cells that meet the condition.
Operand SumIf(Evaluator& evaluator, const Arguments& arguments) {
    const Operand& tested = arguments[0];
    const Operand& summed = IsMissing(arguments, 2) ? tested : arguments[2];
    if (!summed.IsReference()) return Operand::Error(errors::kValue);
    double sum = 0;
    std::optional<sheet::Value> cellError;
    auto take = [&](int32_t row, int32_t col, const sheet::Value&) {
        const sheet::Value& value = CellValue(*summed.sheet, {summed.range.first.row + row, summed.range.first.col + col});
        if (value.kind == sheet::Value::Kind::Number) sum += value.number;
        else if (IsError(value) && !cellError) cellError = value;
    };
    if (auto failure = ForEachMatching(evaluator, tested, arguments[1], take, nullptr)) return Operand::Of(*failure);
    if (cellError) return Operand::Of(*cellError);
    return Operand::Of(NumberResult(sum));
}

}  // namespace

void AddLookupFunctions(FunctionMap& functions) {
    functions.insert({
        {L"VLOOKUP", {VLookup, 3, 4}},
        {L"MATCH", {Match, 2, 3}},
        {L"INDEX", {Index, 2, 3}},
        {L"COUNTIF", {CountIf, 2, 2}},
        {L"SUMIF", {SumIf, 2, 3}},
    });
}

}  // namespace sheetserver::calc
