// The number formats every workbook knows by id without storing them
// (ids 0 to 49), spelled as the automation interface reports them for
// the English (United States) locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheet::xlsx {

// The format text of a built-in id; nullopt for ids that are not built in.
std::optional<std::wstring_view> BuiltInNumberFormat(uint32_t id);
// The built-in id of a format text; nullopt when it is not built in.
std::optional<uint32_t> BuiltInNumberFormatId(std::wstring_view format);

// Stored formats take ids from here on.
constexpr uint32_t kFirstCustomNumberFormatId = 164;

}  // namespace sheet::xlsx
