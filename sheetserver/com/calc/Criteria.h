// Matching cell values against a condition as COUNTIF, SUMIF and the exact
// lookups do: a value, or text such as ">5", "<>done", "app*" (with "*" and
// "?" as wildcards, "~" before one to mean it literally).
#pragma once

#include "model/Workbook.h"

#include <string_view>

namespace sheetserver::calc {

// Whether text matches a pattern with wildcards, ignoring letter case.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view text);

// Whether a cell value equals a looked-up value: numbers and flags exactly,
// text ignoring letter case with wildcards in the looked-up text.
bool LookupEquals(const sheet::Value& wanted, const sheet::Value& cell);

class Criterion {
public:
    explicit Criterion(const sheet::Value& condition);
    bool Matches(const sheet::Value& cell) const;

private:
    enum class Relation { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    Relation relation_ = Relation::Equal;
    sheet::Value operand_;
};

}  // namespace sheetserver::calc
