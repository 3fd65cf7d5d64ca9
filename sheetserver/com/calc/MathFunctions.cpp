// SUM, AVERAGE, MIN, MAX, COUNT, COUNTA, PRODUCT and the functions of one
// number: ROUND and its kin, ABS, INT, MOD, SQRT, POWER.
#include "Functions.h"
#include "Rounding.h"

#include "../cells/CellsInRange.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sheetserver::calc {

namespace {

// Errors stop the collection (not lenient), so the reducer only ever sees numbers.
template <class Reduce>
Operand Aggregate(const Evaluator& evaluator, const Arguments& arguments, Reduce reduce) {
    const Numbers numbers = CollectNumbers(evaluator, arguments, false);
    if (numbers.error) return Operand::Of(*numbers.error);
    return Operand::Of(reduce(numbers.values));
}

Operand Sum(Evaluator& evaluator, const Arguments& arguments) {
    return Aggregate(evaluator, arguments, [](const std::vector<double>& values) {
        return NumberResult(std::accumulate(values.begin(), values.end(), 0.0));
    });
}

// With no numbers at all the result is 0, not the empty product 1.
Operand Product(Evaluator& evaluator, const Arguments& arguments) {
    return Aggregate(evaluator, arguments, [](const std::vector<double>& values) {
        if (values.empty()) return sheet::Value::Num(0);
        return NumberResult(std::accumulate(values.begin(), values.end(), 1.0, std::multiplies<>()));
    });
}

// Dividing by zero count is reported as #DIV/0! before it can produce NaN.
Operand Average(Evaluator& evaluator, const Arguments& arguments) {
    return Aggregate(evaluator, arguments, [](const std::vector<double>& values) {
        if (values.empty()) return sheet::Value::Err(errors::kDiv0);
        return NumberResult(std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size()));
    });
}

// An empty set gives 0 rather than an error. The same holds for MAX below.
Operand Min(Evaluator& evaluator, const Arguments& arguments) {
    return Aggregate(evaluator, arguments, [](const std::vector<double>& values) {
        return sheet::Value::Num(values.empty() ? 0 : *std::min_element(values.begin(), values.end()));
    });
}

Operand Max(Evaluator& evaluator, const Arguments& arguments) {
    return Aggregate(evaluator, arguments, [](const std::vector<double>& values) {
        return sheet::Value::Num(values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
    });
}

// Being lenient, errors and direct text that is no number are skipped and never reported. For
// example, COUNT(A1:A3, "x", 2) with A1 = 1, A2 = #N/A and A3 = "t" gives 2.
Operand Count(Evaluator& evaluator, const Arguments& arguments) {
    const Numbers numbers = CollectNumbers(evaluator, arguments, true);
    return Operand::Of(sheet::Value::Num(static_cast<double>(numbers.values.size())));
}

// Cells that hold anything, errors and empty text included; every argument
// given directly counts once.
Operand CountA(Evaluator&, const Arguments& arguments) {
    // A direct argument left out is empty and is not counted. Any other direct value, an error
    // included, counts 1.
    double count = 0;
    for (const Operand& argument : arguments) {
        if (!argument.IsReference()) {
            if (!argument.value.IsEmpty()) ++count;
            continue;
        }
        // Only the cells `ForEachCellIn` visits are seen, and among them those whose value is
        // empty do not count.
        ForEachCellIn(argument.sheet->cells, argument.range, [&](sheet::CellRef, const sheet::Cell& cell) {
            if (!cell.value.IsEmpty()) ++count;
        });
    }
    return Operand::Of(sheet::Value::Num(count));
}

// The first two arguments as numbers, given to `apply`; an error in either
// is the result.
template <class Apply>
Operand WithTwoNumbers(Evaluator& evaluator, const Arguments& arguments, Apply apply) {
    // Both arguments share `error`, and the first failure returns before the second is converted.
    sheet::Value error;
    const auto first = NumberArg(evaluator, arguments[0], error);
    if (!first) return Operand::Of(error);
    const auto second = NumberArg(evaluator, arguments[1], error);
    if (!second) return Operand::Of(error);
    return Operand::Of(apply(*first, *second));
}

template <RoundDirection Direction>
Operand Round(Evaluator& evaluator, const Arguments& arguments) {
    return WithTwoNumbers(evaluator, arguments, [](double number, double digits) {
        // The digit count is truncated toward zero, so 1.9 means 1 and -1.9 means -1.
        return NumberResult(RoundToDigits(number, static_cast<int>(std::trunc(digits)), Direction));
    });
}

// The function pointer is a template argument, so each use is its own instantiation.
// `NumberResult` turns a NaN or infinity from `Apply` into #NUM!.
template <double (*Apply)(double)>
Operand OneNumber(Evaluator& evaluator, const Arguments& arguments) {
    sheet::Value error;
    const auto number = NumberArg(evaluator, arguments[0], error);
    if (!number) return Operand::Of(error);
    return Operand::Of(NumberResult(Apply(*number)));
}

double Absolute(double x) { return std::fabs(x); }
double Floor(double x) { return std::floor(x); }
// A negative input yields NaN, which `OneNumber` reports as #NUM!.
double SquareRoot(double x) { return x < 0 ? NAN : std::sqrt(x); }

Operand Mod(Evaluator& evaluator, const Arguments& arguments) {
    return WithTwoNumbers(evaluator, arguments, [](double number, double divisor) {
        if (divisor == 0) return sheet::Value::Err(errors::kDiv0);
        // Using floor makes the result take the sign of the divisor. MOD(-7, 3) = -7 -
        // 3·floor(-2.33) = -7 + 9 = 2, and MOD(7, -3) = 7 - 9 = -2.
        return NumberResult(number - divisor * std::floor(number / divisor));
    });
}

Operand Power(Evaluator& evaluator, const Arguments& arguments) {
    return WithTwoNumbers(evaluator, arguments, [](double base, double exponent) {
        // Zero to a negative power is reported as #DIV/0! instead of infinity. Other non-finite
        // results, such as pow(-8, 0.5), become #NUM! through `NumberResult`.
        if (base == 0 && exponent < 0) return sheet::Value::Err(errors::kDiv0);
        return NumberResult(std::pow(base, exponent));
    });
}

}  // namespace

void AddMathFunctions(FunctionMap& functions) {
    // The upper bound stored as `maxArgs` for the functions that take a list of arguments.
    constexpr size_t kMany = 255;
    functions.insert({
        {L"SUM", {Sum, 1, kMany}},
        {L"PRODUCT", {Product, 1, kMany}},
        {L"AVERAGE", {Average, 1, kMany}},
        {L"MIN", {Min, 1, kMany}},
        {L"MAX", {Max, 1, kMany}},
        {L"COUNT", {Count, 1, kMany}},
        {L"COUNTA", {CountA, 1, kMany}},
        {L"ROUND", {Round<RoundDirection::Nearest>, 2, 2}},
        {L"ROUNDUP", {Round<RoundDirection::AwayFromZero>, 2, 2}},
        {L"ROUNDDOWN", {Round<RoundDirection::TowardZero>, 2, 2}},
        {L"ABS", {OneNumber<Absolute>, 1, 1}},
        {L"INT", {OneNumber<Floor>, 1, 1}},
        {L"SQRT", {OneNumber<SquareRoot>, 1, 1}},
        {L"MOD", {Mod, 2, 2}},
        {L"POWER", {Power, 2, 2}},
    });
}

}  // namespace sheetserver::calc
