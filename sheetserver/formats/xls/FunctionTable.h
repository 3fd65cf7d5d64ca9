// The built-in worksheet functions by their BIFF index, with the argument
// count of those that take a fixed number.
#pragma once

#include <cstdint>
#include <string_view>

namespace sheet::xls {

struct BiffFunction {
    uint16_t index;
    const wchar_t* name;
    int fixedArguments;  // -1: a variable number
};

const BiffFunction* FunctionByIndex(uint16_t index);
// Letter case ignored; null for functions outside the table.
const BiffFunction* FunctionByName(std::wstring_view name);

}  // namespace sheet::xls
