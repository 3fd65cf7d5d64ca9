// The Chart object of an embedded chart: its type, source data, location,
// name and deletion.
#pragma once

#include "ChartObjectHandle.h"
#include "DispatchObject.h"
#include "InstanceState.h"

namespace sheetserver {

class EmbeddedChartObject final : public DispatchObject {
public:
    EmbeddedChartObject(std::shared_ptr<InstanceState> state, ChartObjectHandle object);

protected:
    const MemberTable& Members() const override;

private:
    void GetChartType(Invocation& call);
    void PutChartType(Invocation& call);
    void SetSourceData(Invocation& call);
    void Location(Invocation& call);
    void GetName(Invocation& call);
    void GetParent(Invocation& call);
    void Delete(Invocation& call);

    std::shared_ptr<InstanceState> state_;
    ChartObjectHandle object_;
};

}  // namespace sheetserver
