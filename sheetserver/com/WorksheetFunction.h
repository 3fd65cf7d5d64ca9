// Application.WorksheetFunction: the spreadsheet functions clients call
// directly. CountA is the one they need.
#pragma once

#include "DispatchObject.h"

namespace sheetserver {

class WorksheetFunction final : public DispatchObject {
protected:
    const MemberTable& Members() const override;

private:
    // The number of non-empty values among its arguments: each range counts
    // its cells that hold a value or a formula, each other value counts one.
    void CountA(Invocation& call);
};

}  // namespace sheetserver
