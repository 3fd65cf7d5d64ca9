// The column layout of a fixed-width text import, built from the widths the
// user types: "3;-2;5;1" is a field of 3 characters, 2 characters skipped, a
// field of 5 and one of 1, and the rest of each line as a last field.
#pragma once
#include "automation/ObjectModelCodes.h"

#include <windows.h>
#include <oleauto.h>

#include <string_view>
#include <vector>

struct FixedWidthColumn {
    int Start;  // characters before the column, from 0
    xl::ColumnDataType Type;

    bool operator==(const FixedWidthColumn&) const = default;
};

// One column per width, at the running start (skipped for a negative width,
// whose size counts all the same), then one for the rest of the line. The
// widths are separated by semicolons; blanks, tabs and semicolons around
// them are ignored, and a width without digits counts as 0. Empty when the
// text holds no width, or when the widths add up past the largest start.
std::vector<FixedWidthColumn> ParseFixedWidths(std::wstring_view widths);

// OpenText's FieldInfo: a list (lower bound 0) holding for each column a
// 1-by-2 array (bounds from 1) of its start and type. False, with output
// empty, when memory runs out.
bool MakeFieldInfo(const std::vector<FixedWidthColumn>& columns, VARIANT& output);
