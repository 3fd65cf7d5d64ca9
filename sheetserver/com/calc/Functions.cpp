/*
 * Looks up worksheet functions by name in a table built once, turns single arguments into a
 * number, text or flag through the evaluator's `Scalar`, and gathers the numbers of many arguments
 * for the aggregate functions. The family `Add...Functions` calls fill the table, and
 * `FindFunction` is the only reader of it.
 */
#include "Functions.h"

#include "../cells/CellsInRange.h"

namespace sheetserver::calc {

const FunctionInfo* FindFunction(std::wstring_view name) {
    // A function-local static is built on the first call only, and C++ makes that first
    // initialisation thread-safe. `std::map::insert` does not overwrite, so a name added twice
    // keeps the family that added it first.
    static const FunctionMap functions = [] {
        FunctionMap map;
        AddMathFunctions(map);
        AddLogicalFunctions(map);
        AddTextFunctions(map);
        AddLookupFunctions(map);
        return map;
    }();
    // The transparent `std::less<>` comparator lets a `wstring_view` be looked up without building
    // a `wstring`.
    auto found = functions.find(name);
    return found == functions.end() ? nullptr : &found->second;
}

std::optional<double> NumberArg(const Evaluator& evaluator, const Operand& argument, sheet::Value& error) {
    return ToNumber(evaluator.Scalar(argument), error);
}

std::optional<std::wstring> TextArg(const Evaluator& evaluator, const Operand& argument, sheet::Value& error) {
    return ToText(evaluator.Scalar(argument), error);
}

std::optional<bool> BooleanArg(const Evaluator& evaluator, const Operand& argument, sheet::Value& error) {
    return ToBoolean(evaluator.Scalar(argument), error);
}

// For example, SUM(A1:A2, TRUE, "3") with A1 = 5 and A2 = "x" collects 5, 1 and 3, because text in
// a cell is passed over. The same text given directly would end the collection with #VALUE!.
Numbers CollectNumbers(const Evaluator&, const Arguments& arguments, bool lenient) {
    Numbers numbers;
    for (const Operand& argument : arguments) {
        if (argument.IsReference()) {
            ForEachCellIn(argument.sheet->cells, argument.range, [&](sheet::CellRef, const sheet::Cell& cell) {
                // `ForEachCellIn` cannot be stopped, so once an error is set the remaining cells
                // are skipped here.
                if (numbers.error) return;
                if (cell.value.kind == sheet::Value::Kind::Number) numbers.values.push_back(cell.value.number);
                else if (IsError(cell.value) && !lenient) numbers.error = cell.value;
            });
        } else if (!argument.value.IsEmpty()) {
            sheet::Value error;
            if (const auto number = ToNumber(argument.value, error)) numbers.values.push_back(*number);
            else if (!lenient) numbers.error = error;
        }
        // Later arguments are never read after the first error.
        if (numbers.error) break;
    }
    return numbers;
}

}  // namespace sheetserver::calc
