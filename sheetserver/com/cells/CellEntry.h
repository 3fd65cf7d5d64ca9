// A cell's content as a person types it and reads it back in the formula
// bar: the form in which Value puts, Formula and Replace see cells.
#pragma once

#include "../DispatchError.h"
#include "model/Workbook.h"

#include <optional>
#include <string>
#include <string_view>

namespace sheetserver {

// Stores typed input in the cell, keeping its format: "=..." is a formula
// (its result unknown until recalculated), a number, TRUE or FALSE, or an
// error literal such as #N/A becomes that value, a leading apostrophe or the
// Text number format ("@") keeps the rest as text, and empty input empties
// the cell. `format` is the cell's format. Input longer than a cell holds
// throws CallFailure and leaves the cell as it was.
void EnterText(sheet::Cell& cell, std::wstring_view input, const sheet::CellFormat& format);

// The failure of a call that would put more text in a cell than it holds;
// `ref` names the cell when it is known.
CallFailure CellTextTooLong(std::optional<sheet::CellRef> ref = std::nullopt);

// The input that would give the cell its content: "=" and the formula, the
// number in General, TRUE or FALSE, the error or the text.
std::wstring EntryTextOf(const sheet::Cell& cell);

// The error literal's value, or false for other text.
bool ParseErrorLiteral(std::wstring_view text, sheet::Value& value);

}  // namespace sheetserver
