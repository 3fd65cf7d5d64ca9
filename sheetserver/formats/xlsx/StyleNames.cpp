/*
 * Translates between the words the styles part uses and the model's numbers, using small tables
 * searched in order and some arithmetic for text rotation. Reading an unknown word gives a default
 * chosen per table, and writing an unknown number gives nullopt. "center", "justify" and
 * "distributed" have the same number in the horizontal and vertical tables.
 */
#include "formats/xlsx/StyleNames.h"

#include <array>
#include <utility>

namespace sheet::xlsx {
namespace {

using NameTable = std::pair<std::string_view, int32_t>;

constexpr std::array<NameTable, 8> kHorizontal{{{"general", 1}, {"left", -4131}, {"center", -4108},
                                               {"right", -4152}, {"fill", 5}, {"justify", -4130},
                                               {"centerContinuous", 7}, {"distributed", -4117}}};
constexpr std::array<NameTable, 5> kVertical{{{"top", -4160}, {"center", -4108}, {"bottom", -4107},
                                             {"justify", -4130}, {"distributed", -4117}}};
constexpr std::array<NameTable, 5> kUnderline{{{"single", 2}, {"double", -4119}, {"singleAccounting", 4},
                                              {"doubleAccounting", 5}, {"none", -4142}}};

template <size_t N>
int32_t ValueOf(const std::array<NameTable, N>& table, std::string_view name, int32_t fallback) {
    // The first entry in table order that matches wins.
    for (const auto& [n, v] : table)
        if (n == name) return v;
    return fallback;
}

template <size_t N>
std::optional<std::string_view> NameOf(const std::array<NameTable, N>& table, int32_t value) {
    for (const auto& [n, v] : table)
        if (v == value) return n;
    return std::nullopt;
}

constexpr int32_t kStacked = -4166;     // xlVertical
constexpr int32_t kUpward = -4171;      // xlUpward
constexpr int32_t kDownward = -4170;    // xlDownward
constexpr int32_t kHorizontal0 = -4128; // xlHorizontal

}  // namespace

// An unknown horizontal word reads as general's value, and an unknown vertical one reads as
// bottom's.
int32_t HorizontalFromName(std::string_view name) { return ValueOf(kHorizontal, name, 1); }
std::optional<std::string_view> HorizontalName(int32_t value) { return NameOf(kHorizontal, value); }
int32_t VerticalFromName(std::string_view name) { return ValueOf(kVertical, name, -4107); }
std::optional<std::string_view> VerticalName(int32_t value) { return NameOf(kVertical, value); }

// An unknown underline word reads as single.
int32_t UnderlineFromName(std::string_view name) { return ValueOf(kUnderline, name, 2); }
std::optional<std::string_view> UnderlineName(int32_t value) {
    // The none value is turned away before the lookup, so it yields nullopt and no underline name,
    // even though the table lists it.
    if (value == -4142) return std::nullopt;
    return NameOf(kUnderline, value);
}

int32_t OrientationFromRotation(int32_t rotation) {
    if (rotation == 255) return kStacked;
    // Clockwise angles become negative: 135 gives 90 - 135 = -45.
    if (rotation > 90 && rotation <= 180) return 90 - rotation;
    if (rotation >= 0 && rotation <= 90) return rotation;
    // Any value outside 0-180 other than 255 reads as 0.
    return 0;
}

int32_t RotationFromOrientation(int32_t orientation) {
    if (orientation == kStacked) return 255;
    // The named upward and downward constants map to 90 and 180.
    if (orientation == kUpward) return 90;
    if (orientation == kDownward) return 180;
    if (orientation == kHorizontal0) return 0;
    if (orientation >= 0 && orientation <= 90) return orientation;
    // This undoes the clockwise case: -45 gives 90 - (-45) = 135.
    if (orientation < 0 && orientation >= -90) return 90 - orientation;
    // Anything else, such as 100 or -95, writes as 0.
    return 0;
}

// The comparison is exact and case-sensitive, so "True" and "0" are both false.
bool IsTrueValue(std::string_view value) { return value == "1" || value == "true" || value == "on"; }

}  // namespace sheet::xlsx
