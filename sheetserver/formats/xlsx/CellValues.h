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

// The most markup text (UTF-16 units or UTF-8 bytes) that can still decode
// to a cell text within kMaxCellTextLength: each character may be an escape
// of seven, each of up to four bytes. Reading stops beyond it.
constexpr size_t kMaxCellMarkupText = 7 * 4 * kMaxCellTextLength;

// The error text for a cell text or formula longer than a cell holds;
// `what` names it ("the cell B2", "shared string 4").
std::string TooLongText(const std::string& what);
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
