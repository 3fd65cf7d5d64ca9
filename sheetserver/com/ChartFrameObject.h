// The frame of an embedded chart, as the ChartObject and as the Shape that
// hold it (the substitute models no other shapes): name, position, size,
// the chart, deletion.
#pragma once

#include "ChartObjectHandle.h"
#include "DispatchObject.h"
#include "InstanceState.h"

namespace sheetserver {

class ChartFrameObject final : public DispatchObject {
public:
    ChartFrameObject(std::shared_ptr<InstanceState> state, ChartObjectHandle object);

protected:
    const MemberTable& Members() const override;

private:
    void GetName(Invocation& call);
    void PutName(Invocation& call);
    template <double sheet::ChartObject::*Field>
    void GetPlacement(Invocation& call);
    template <double sheet::ChartObject::*Field>
    void PutPlacement(Invocation& call);
    void GetChart(Invocation& call);
    void GetHasChart(Invocation& call);
    void GetParent(Invocation& call);
    void Delete(Invocation& call);

    std::shared_ptr<InstanceState> state_;
    ChartObjectHandle object_;
};

}  // namespace sheetserver
