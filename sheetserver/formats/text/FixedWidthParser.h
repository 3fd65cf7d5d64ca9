// Splits fixed-width text into fields at given character positions.
#pragma once

#include <span>
#include <string_view>

#include "formats/text/ParsedField.h"

namespace sheet::text {

// Each line (ended by CR LF, LF or CR) is cut at the columns' start
// positions, counted in characters (a surrogate pair is one character); the
// last column runs to the end of the line. Skipped columns are not passed on
// and take no column number; the fields of the others are passed as they
// stand in the line, padding included, each with its column's type. Returns
// false when the sink stopped the parse.
bool ParseFixedWidth(std::wstring_view text, std::span<const FixedWidthColumn> columns,
                     const FieldSink& sink);

}  // namespace sheet::text
