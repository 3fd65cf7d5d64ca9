/*
 * Gives dispatch access to spreadsheet functions through a one-entry member table; CountA walks
 * its arguments and counts ranges cell by cell through the sheet's cell store.
 */
#include "WorksheetFunction.h"

#include "DispatchError.h"
#include "Invocation.h"
#include "RangeObject.h"
#include "cells/CellsInRange.h"

namespace sheetserver {

namespace {

// Upper bound on the argument count that the member table accepts for CountA.
constexpr UINT kMaxFunctionArguments = 30;

int64_t CountFilled(const RangeObject& range) {
    int64_t count = 0;
    // Only cells for which HasContent() is true are counted; empty cells add nothing.
    ForEachCellIn(range.Handle().Sheet().cells, range.Range(), [&](sheet::CellRef, const sheet::Cell& cell) {
        if (cell.HasContent()) ++count;
    });
    return count;
}

}  // namespace

const MemberTable& WorksheetFunction::Members() const {
    static const MemberTable table{
        Member(L"CountA").Call<&WorksheetFunction::CountA>(1, kMaxFunctionArguments),
    };
    return table;
}

void WorksheetFunction::CountA(Invocation& call) {
    int64_t count = 0;
    for (UINT i = 0; i < call.Count(); ++i) {
        const Argument argument = call.Arg(i);
        // Omitted optional arguments are skipped completely.
        if (argument.IsMissing()) continue;
        const VARTYPE type = V_VT(&argument.Raw()) & VT_TYPEMASK;
        if (type == VT_DISPATCH || type == VT_UNKNOWN) {
            // Only range objects created by this server can be counted; any other object is
            // refused with an error.
            auto range = OwnObjectOf<RangeObject>(argument.Object().Get());
            if (!range) throw CallFailure(L"CountA counts only ranges of this application.");
            count += CountFilled(*range.Get());
        } else if (type != VT_EMPTY) {
            ++count;
        }
    }
    call.ReturnDouble(static_cast<double>(count));
}

}  // namespace sheetserver
