// The worksheet functions the calculation knows, and what their
// implementations share: reading arguments as numbers, text or flags.
#pragma once

#include "Evaluator.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sheetserver::calc {

using Arguments = std::vector<Operand>;
using FunctionCall = Operand (*)(Evaluator& evaluator, const Arguments& arguments);

struct FunctionInfo {
    FunctionCall call;
    size_t minArgs;
    size_t maxArgs;
};

using FunctionMap = std::map<std::wstring, FunctionInfo, std::less<>>;

// The function of that upper-case name, or null.
const FunctionInfo* FindFunction(std::wstring_view name);

// Each family adds its functions.
void AddMathFunctions(FunctionMap& functions);
void AddLogicalFunctions(FunctionMap& functions);
void AddTextFunctions(FunctionMap& functions);
void AddLookupFunctions(FunctionMap& functions);

// An argument left out ("IF(A1,,2)") or not given at all.
inline bool IsMissing(const Arguments& arguments, size_t index) {
    return index >= arguments.size() || (!arguments[index].IsReference() && arguments[index].value.IsEmpty());
}

// One argument as a single number, text or flag; nullopt with `error` set
// when it is an error or cannot be converted.
std::optional<double> NumberArg(const Evaluator& evaluator, const Operand& argument, sheet::Value& error);
std::optional<std::wstring> TextArg(const Evaluator& evaluator, const Operand& argument, sheet::Value& error);
std::optional<bool> BooleanArg(const Evaluator& evaluator, const Operand& argument, sheet::Value& error);

// The numbers among the arguments as SUM sees them: in references only the
// cells holding numbers; given directly, numbers, flags and text that reads
// as a number. An error, or direct text that is no number, ends it with that
// error, unless `lenient` (COUNT) passes over what does not count.
struct Numbers {
    std::vector<double> values;
    std::optional<sheet::Value> error;
};
Numbers CollectNumbers(const Evaluator& evaluator, const Arguments& arguments, bool lenient);

}  // namespace sheetserver::calc
