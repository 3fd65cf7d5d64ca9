// The text a cell shows on paper: its value in its number format.
#pragma once

#include <string>
#include <string_view>

#include "model/Workbook.h"

namespace sheet::render {

// Numbers in General, fixed decimals ("0.00"), thousands separators
// ("#,##0"), percentages ("0%"), text ("@") and dates and times built from
// y, m, d, h, s and AM/PM; literal text in quotes or after a backslash is
// kept. A format with sections uses the first for positive numbers and zero,
// the second for negative ones. Anything else shows as General. Dates count
// from 1904 when `date1904` is set.
std::wstring DisplayCellText(const Value& value, std::wstring_view numberFormat, bool date1904 = false);

// The text a cell of `book` gives a text file or web page: a date (a number
// in a date format) as it shows, in the book's date system, so that no
// reader takes its serial for a day of another system; any other value in
// the General format, which keeps numbers' full precision.
std::wstring ExportedCellText(const Workbook& book, const Cell& cell);

// The date of a serial number in the 1900 date system as year, month, day.
void SerialToDate(double serial, int& year, int& month, int& day);

}  // namespace sheet::render
