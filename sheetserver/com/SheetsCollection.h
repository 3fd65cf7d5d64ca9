// The Sheets, Worksheets and Charts collections of a workbook: Count, and
// Item by position (from 1) or by name; Charts.Add.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"

#include <memory>

namespace sheetserver {

class Argument;

enum class SheetFilter { All, Worksheets, ChartSheets };

class SheetsCollection final : public DispatchObject {
public:
    SheetsCollection(std::shared_ptr<InstanceState> state, std::shared_ptr<OpenBook> book, SheetFilter filter);

    // The sheet an index argument names; throws CallFailure when none.
    ComRef<DispatchObject> ItemFor(const Argument& index) const;

protected:
    const MemberTable& Members() const override;

private:
    bool Includes(const sheet::Sheet& sheet) const;
    void GetCount(Invocation& call);
    void Item(Invocation& call);
    void Add(Invocation& call);

    std::shared_ptr<InstanceState> state_;
    std::shared_ptr<OpenBook> book_;
    SheetFilter filter_;
};

}  // namespace sheetserver
