// The A1 references in a formula's text, found and rewritten one by one:
// what inserting cells needs to keep formulas pointing at the cells they
// meant.
#pragma once

#include "model/Workbook.h"

#include <functional>
#include <string>
#include <string_view>

namespace sheetserver {

struct FormulaReference {
    enum class Kind { Cell, Area, Columns, Rows };
    Kind kind = Kind::Cell;
    sheet::RangeRef range;  // for Columns the rows span the grid, for Rows the columns
    // "$" marks of the first and the last corner.
    bool firstRowAbsolute = false, firstColAbsolute = false;
    bool lastRowAbsolute = false, lastColAbsolute = false;
};

enum class ReferenceEdit { Keep, Changed, Invalid };

// sheetName: the sheet the reference names ("" when it names none, that is
// the formula's own sheet). The editor may change `reference`; an Invalid
// reference is written #REF!.
using ReferenceEditor = std::function<ReferenceEdit(std::wstring_view sheetName, FormulaReference& reference)>;

// Reads the reference that starts at `pos`, with its sheet prefix ("Sheet2!",
// "'My sheet'!") if any, giving the sheet name unquoted ("" for none). False
// when no reference starts there, such as inside a name; on success `pos`
// moves past it.
bool ReadReferenceAt(std::wstring_view formula, size_t& pos, std::wstring& sheetName, FormulaReference& ref);

// Returns the formula with every reference (sheet prefix included, as
// `written` shows it) replaced by what `replace` gives for it. Text in double
// quotes is left as it is.
using ReferenceReplacer = std::function<std::wstring(std::wstring_view sheetName, const FormulaReference& reference,
                                                     std::wstring_view written)>;
std::wstring ReplaceReferences(std::wstring_view formula, const ReferenceReplacer& replace);

// Returns the formula (A1 style, without "=") with its references edited.
// Text in double quotes, names, functions ("LOG10(") and references into
// other workbooks are left as they are.
std::wstring EditReferences(std::wstring_view formula, const ReferenceEditor& edit);

}  // namespace sheetserver
