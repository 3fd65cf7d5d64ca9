// Find and replace over the cells of a range, on what each cell shows in the
// formula bar: the text, the number in General, TRUE/FALSE, or the formula.
#pragma once

#include "model/Workbook.h"

#include <cstddef>
#include <string>

namespace sheetserver {

struct ReplaceOptions {
    std::wstring what;         // matched literally; empty matches nothing
    std::wstring replacement;
    bool wholeCell = false;    // the whole content must equal `what`
    bool matchCase = false;
};

// Replaces in every cell of `range` whose content matches and returns how
// many cells changed. A changed content is read again as typed input, so a
// text that has become a number is a number and an empty result empties the
// cell; formulas stay formulas while they start with "=", and a constant
// that now starts with "=" or an apostrophe stays text. Untouched cells keep
// their exact content.
size_t ReplaceInRange(sheet::Workbook& book, sheet::Sheet& sheet, const sheet::RangeRef& range,
                      const ReplaceOptions& options);

}  // namespace sheetserver
