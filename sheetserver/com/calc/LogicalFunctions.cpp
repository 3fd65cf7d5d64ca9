// IF, IFERROR, AND, OR, NOT, TRUE, FALSE, and the clock: TODAY and NOW.
#include "Functions.h"

#include "../cells/CellsInRange.h"

#include <windows.h>

#include <cmath>

namespace sheetserver::calc {

namespace {

Operand If(Evaluator& evaluator, const Arguments& arguments) {
    sheet::Value error;
    const auto condition = BooleanArg(evaluator, arguments[0], error);
    if (!condition) return Operand::Of(error);
    const size_t chosen = *condition ? 1 : 2;
    // Without an "else" a false condition gives FALSE; a branch left empty
    // gives 0.
    if (chosen >= arguments.size()) return Operand::Of(sheet::Value::Bool(false));
    if (IsMissing(arguments, chosen)) return Operand::Of(sheet::Value::Num(0));
    return arguments[chosen];
}

Operand IfError(Evaluator& evaluator, const Arguments& arguments) {
    return IsError(evaluator.Scalar(arguments[0])) ? arguments[1] : arguments[0];
}

// The flags among the arguments: in references the cells holding flags or
// numbers (text and empty cells do not count); given directly, anything that
// converts. #VALUE! when there is none.
template <bool IsAnd>
Operand Logical(Evaluator&, const Arguments& arguments) {
    bool result = IsAnd;
    bool any = false;
    std::optional<sheet::Value> failure;
    auto take = [&](bool flag) {
        any = true;
        result = IsAnd ? (result && flag) : (result || flag);
    };
    for (const Operand& argument : arguments) {
        if (argument.IsReference()) {
            ForEachCellIn(argument.sheet->cells, argument.range, [&](sheet::CellRef, const sheet::Cell& cell) {
                const sheet::Value& value = cell.value;
                if (failure) return;
                if (IsError(value)) failure = value;
                else if (value.kind == sheet::Value::Kind::Boolean) take(value.boolean);
                else if (value.kind == sheet::Value::Kind::Number) take(value.number != 0);
            });
        } else if (!argument.value.IsEmpty()) {
            sheet::Value error;
            if (const auto flag = ToBoolean(argument.value, error)) take(*flag);
            else failure = error;
        }
        if (failure) return Operand::Of(*failure);
    }
    if (!any) return Operand::Error(errors::kValue);
    return Operand::Of(sheet::Value::Bool(result));
}

Operand Not(Evaluator& evaluator, const Arguments& arguments) {
    sheet::Value error;
    const auto flag = BooleanArg(evaluator, arguments[0], error);
    if (!flag) return Operand::Of(error);
    return Operand::Of(sheet::Value::Bool(!*flag));
}

template <bool Flag>
Operand Constant(Evaluator&, const Arguments&) {
    return Operand::Of(sheet::Value::Bool(Flag));
}

// The local date and time as a serial number: days since 30 December 1899,
// the time of day as the fraction.
double SerialNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME local, epoch;
    SYSTEMTIME start{};
    start.wYear = 1899;
    start.wMonth = 12;
    start.wDay = 30;
    SystemTimeToFileTime(&now, &local);
    SystemTimeToFileTime(&start, &epoch);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr double kTicksPerDay = 864000000000.0;
    return static_cast<double>(ticks(local) - ticks(epoch)) / kTicksPerDay;
}

Operand Today(Evaluator&, const Arguments&) { return Operand::Of(sheet::Value::Num(std::floor(SerialNow()))); }

Operand Now(Evaluator&, const Arguments&) { return Operand::Of(sheet::Value::Num(SerialNow())); }

}  // namespace

void AddLogicalFunctions(FunctionMap& functions) {
    constexpr size_t kMany = 255;
    functions.insert({
        {L"IF", {If, 2, 3}},
        {L"IFERROR", {IfError, 2, 2}},
        {L"AND", {Logical<true>, 1, kMany}},
        {L"OR", {Logical<false>, 1, kMany}},
        {L"NOT", {Not, 1, 1}},
        {L"TRUE", {Constant<true>, 0, 0}},
        {L"FALSE", {Constant<false>, 0, 0}},
        {L"TODAY", {Today, 0, 0}},
        {L"NOW", {Now, 0, 0}},
    });
}

}  // namespace sheetserver::calc
