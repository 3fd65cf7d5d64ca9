// How cell contents are spelled in worksheet markup: numbers, the escapes
// of characters that markup cannot carry, dates, and a fingerprint that
// tells whether a cell changed since it was read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Workbook.h"

namespace sheet::xlsx {

// "_x000D_" stands for a character (here a carriage return) and "_x005F_"
// for the underscore that would otherwise start such an escape.
void DecodeCharacterEscapes(std::wstring& text);
// Appends `text` escaped that way and for markup, as UTF-8.
void AppendEscapedCellText(std::string& out, std::wstring_view text);

// A finite decimal number as written in markup ("-1.5E3"); blanks around it
// allowed.
bool ParseNumber(std::string_view text, double& value);
// The shortest text that reads back as exactly `value`.
void AppendNumber(std::string& out, double value);

// "2024-03-15" or "2024-03-15T13:45:00" to a 1900-system date serial.
bool ParseIsoDate(std::string_view text, double& serial);

// Changes whenever the value, formula or format index of the cell changes.
uint64_t Fingerprint(const Cell& cell);

}  // namespace sheet::xlsx
