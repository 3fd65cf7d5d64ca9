// What the TEXT function makes of a number and a format: the common number
// formats ("0", "0.00", "#,##0.00", "0%", literal text around them) and
// dates and times ("yyyy-mm-dd", "dd/mm/yyyy", "hh:mm:ss").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sheetserver::calc {

// nullopt for a format this reader does not handle.
std::optional<std::wstring> FormatNumber(double number, std::wstring_view format);

}  // namespace sheetserver::calc
