// The words the styles part uses for alignments, underlines and text
// rotation, and the automation interface's numbers for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sheet::xlsx {

// Unknown words read as the default; unknown numbers write as nullopt
// (the attribute is left out, which means the default).
int32_t HorizontalFromName(std::string_view name);   // "center" -> -4108 (xlCenter)
std::optional<std::string_view> HorizontalName(int32_t value);
int32_t VerticalFromName(std::string_view name);     // "top" -> -4160 (xlTop)
std::optional<std::string_view> VerticalName(int32_t value);
int32_t UnderlineFromName(std::string_view name);    // "double" -> -4119
std::optional<std::string_view> UnderlineName(int32_t value);  // nullopt for none

// textRotation 0-90 counter-clockwise, 91-180 clockwise (90 - value),
// 255 stacked; the model keeps degrees -90..90 or -4166 for stacked.
int32_t OrientationFromRotation(int32_t rotation);
int32_t RotationFromOrientation(int32_t orientation);

// "1", "true" and "on" are true.
bool IsTrueValue(std::string_view value);

}  // namespace sheet::xlsx
