// The Chart object of a chart sheet. It answers ChartType, which is how
// clients tell a chart sheet from a worksheet.
#pragma once

#include "SheetObject.h"

namespace sheetserver {

class ChartSheetObject final : public SheetObject {
public:
    ChartSheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet);

protected:
    const MemberTable& Members() const override;

private:
    void GetChartType(Invocation& call);
    void PutChartType(Invocation& call);
    void SetSourceData(Invocation& call);
    void Location(Invocation& call);
};

}  // namespace sheetserver
