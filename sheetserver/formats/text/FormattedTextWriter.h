// A worksheet as formatted text (space-delimited, ".prn"): fixed-width
// columns as the sheet shows them.
#pragma once

#include <string>

#include "model/Workbook.h"

namespace sheet::text {

// One line per row of the sheet's grid, each ended by CR LF. Every cell
// shows its value in its number format, in a field as many characters wide
// as its column (the column's width rounded to whole characters, at least
// one): text on the left, numbers on the right, logical values and errors
// in the middle, unless the cell is aligned otherwise. A text longer than
// its field is cut at the field's end; a number that does not fit shows as
// "#" signs, as in a column too narrow for it. Blanks after the last text of
// a line are left out.
std::wstring FormattedText(const Workbook& book, const Sheet& sheet);

}  // namespace sheet::text
