// Cell format attributes as automation properties of a range or its font:
// reading the value the cells share (VT_NULL when they differ), and the
// checks a new value must pass, with the values the spreadsheet defines.
#pragma once

#include "Invocation.h"
#include "SheetHandle.h"
#include "cells/RangeFormats.h"

#include <optional>
#include <string>

namespace sheetserver {

class FormatTarget {
public:
    FormatTarget(SheetHandle sheet, sheet::RangeRef range) : sheet_(std::move(sheet)), range_(range) {}

    template <class T>
    void Read(Invocation& call, T sheet::CellFormat::*attribute) const {
        const sheet::Sheet& sheet = sheet_.Sheet();
        Answer(call, CommonAttribute(sheet_.Book().model, sheet, range_, attribute));
    }

    template <class T>
    void Write(T sheet::CellFormat::*attribute, const T& value) const {
        sheet::Sheet& sheet = sheet_.Sheet();
        ChangeFormats(sheet_.Book().model, sheet, range_, [&](sheet::CellFormat& format) { format.*attribute = value; });
    }

private:
    static void Answer(Invocation& call, const std::optional<int32_t>& value);
    static void Answer(Invocation& call, const std::optional<bool>& value);
    static void Answer(Invocation& call, const std::optional<double>& value);
    static void Answer(Invocation& call, const std::optional<std::wstring>& value);

    SheetHandle sheet_;
    sheet::RangeRef range_;
};

// Each reads a property put's new value and throws CallFailure for one the
// attribute cannot take.
int32_t HorizontalAlignmentValue(const Argument& value);
int32_t VerticalAlignmentValue(const Argument& value);
int32_t OrientationValue(const Argument& value);   // -90 to 90 degrees, or stacked (-4166)
int32_t IndentLevelValue(const Argument& value);   // 0 to 250
bool BooleanValue(const Argument& value);
std::wstring NumberFormatValue(const Argument& value);
std::wstring FontNameValue(const Argument& value);  // an installed or substituted family
double FontSizeValue(const Argument& value);        // 1 to 409 points
int32_t ColorValue(const Argument& value);          // 0 to 0xFFFFFF, blue green red
int32_t UnderlineValue(const Argument& value);

}  // namespace sheetserver
