// The General number format in both directions: the value a typed text
// becomes, and the text a value is shown as.
#pragma once

#include <string>
#include <string_view>

#include "model/Workbook.h"

namespace sheet::text {

// A number (optional sign, digits with an optional decimal point, optional
// exponent; blanks around it allowed) becomes a number, TRUE or FALSE in any
// letter case a boolean, anything else text exactly as given. Leading zeros
// do not make a number text: "007" is 7.
Value GeneralValueOf(std::wstring_view text);

// Up to 15 significant digits without trailing zeros; scientific notation
// ("1E+20", "1.5E-07") for numbers too large or too small to show plainly.
std::wstring FormatGeneralNumber(double number);

// The text a cell value shows: numbers in General, TRUE/FALSE, the error or
// the text itself; empty for an empty value.
std::wstring DisplayText(const Value& value);

}  // namespace sheet::text
