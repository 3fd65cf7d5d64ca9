// The error values of cells and their BIFF codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sheet::xls {

// The code of an error text such as "#DIV/0!"; #N/A for unknown texts.
uint8_t ErrorCodeOf(std::wstring_view text);
// The text of a code; "#N/A" for unknown codes.
std::wstring ErrorTextOf(uint8_t code);

}  // namespace sheet::xls
