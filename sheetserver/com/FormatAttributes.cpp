/*
 * Turns shared cell-format fields into automation results and checks new values for them. Answer
 * maps an empty optional, meaning the cells differ, to VT_NULL. Each value reader converts an
 * Argument and throws CallFailure for values outside the spreadsheet's ranges or lists, before
 * anything is written.
 */
#include "FormatAttributes.h"

#include "DispatchError.h"
#include "FontNames.h"

#include <algorithm>
#include <initializer_list>

namespace sheetserver {

namespace {

constexpr int32_t kVertical = -4166;    // xlVertical: letters stacked
constexpr int32_t kUpward = -4171;      // xlUpward: 90 degrees
constexpr int32_t kDownward = -4170;    // xlDownward: -90 degrees
constexpr int32_t kHorizontal = -4128;  // xlHorizontal: 0 degrees
constexpr int32_t kMaxIndent = 250;
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 409;
constexpr int32_t kMaxColor = 0xFFFFFF;
constexpr size_t kMaxNumberFormatLength = 255;

void ReturnNull(Invocation& call) {
    VARIANT null;
    VariantInit(&null);
    V_VT(&null) = VT_NULL;
    call.ReturnVariant(null);
}

// The argument is converted to Long first, so conversion failures come from Argument. For example,
// 3 against the underline list fails with "3 is not a valid underline style."
int32_t OneOf(const Argument& value, std::initializer_list<int32_t> allowed, const wchar_t* what) {
    const int32_t number = value.Long();
    if (std::find(allowed.begin(), allowed.end(), number) == allowed.end())
        throw CallFailure(std::to_wstring(number) + L" is not a valid " + what + L".");
    return number;
}

}  // namespace

void FormatTarget::Answer(Invocation& call, const std::optional<int32_t>& value) {
    if (value) call.ReturnLong(*value);
    else ReturnNull(call);
}

void FormatTarget::Answer(Invocation& call, const std::optional<bool>& value) {
    if (value) call.ReturnBool(*value);
    else ReturnNull(call);
}

void FormatTarget::Answer(Invocation& call, const std::optional<double>& value) {
    if (value) call.ReturnDouble(*value);
    else ReturnNull(call);
}

void FormatTarget::Answer(Invocation& call, const std::optional<std::wstring>& value) {
    if (value) call.ReturnText(*value);
    else ReturnNull(call);
}

// xlGeneral, xlLeft, xlCenter, xlRight, xlFill, xlJustify,
// xlCenterAcrossSelection, xlDistributed.
int32_t HorizontalAlignmentValue(const Argument& value) {
    return OneOf(value, {1, -4131, -4108, -4152, 5, -4130, 7, -4117}, L"horizontal alignment");
}

// xlTop, xlCenter, xlBottom, xlJustify, xlDistributed.
int32_t VerticalAlignmentValue(const Argument& value) {
    return OneOf(value, {-4160, -4108, -4107, -4130, -4117}, L"vertical alignment");
}

int32_t OrientationValue(const Argument& value) {
    const int32_t orientation = value.Long();
    // The direction constants become degrees, e.g. kUpward gives 90. kVertical is kept as the
    // constant itself. An angle of 45 stays 45, and 91 fails.
    if (orientation == kUpward) return 90;
    if (orientation == kDownward) return -90;
    if (orientation == kHorizontal) return 0;
    if (orientation == kVertical || (orientation >= -90 && orientation <= 90)) return orientation;
    throw CallFailure(L"The orientation must be -90 to 90 degrees or one of the orientation constants.");
}

int32_t IndentLevelValue(const Argument& value) {
    const int32_t level = value.Long();
    if (level < 0 || level > kMaxIndent) throw CallFailure(L"The indent level must be 0 to 250.");
    return level;
}

bool BooleanValue(const Argument& value) { return value.Bool(); }

std::wstring NumberFormatValue(const Argument& value) {
    std::wstring format = value.String();
    if (format.size() > kMaxNumberFormatLength) throw CallFailure(L"The number format is too long.");
    // An empty format is stored as "General". The length check runs on the text as given.
    return format.empty() ? L"General" : format;
}

std::wstring FontNameValue(const Argument& value) {
    const std::wstring name = value.String();
    std::wstring known;
    // The stored name is the system's spelling, so "arial" is written as the installed family's
    // spelling.
    if (!FindKnownFont(name, known)) throw CallFailure(L"'" + name + L"' is not a font of this system.");
    return known;
}

double FontSizeValue(const Argument& value) {
    const double size = value.Double();
    // The range test is negated so that NaN fails too, because every comparison with NaN is false.
    if (!(size >= kMinFontSize && size <= kMaxFontSize)) throw CallFailure(L"The font size must be 1 to 409 points.");
    return size;
}

int32_t ColorValue(const Argument& value) {
    const double color = value.Double();
    if (!(color >= 0 && color <= kMaxColor)) throw CallFailure(L"The colour must be 0 to 16777215 (&HFFFFFF).");
    // The cast truncates any fraction, so 255.9 is stored as 255. NaN is already refused by the
    // negated test above.
    return static_cast<int32_t>(color);
}

// xlUnderlineStyleNone, Single, Double, SingleAccounting, DoubleAccounting.
int32_t UnderlineValue(const Argument& value) { return OneOf(value, {-4142, 2, -4119, 4, 5}, L"underline style"); }

}  // namespace sheetserver
