// A worksheet's ChartObjects and Shapes collections (the same frames: the
// substitute models no shapes other than charts): Count, Item by position
// (from 1) or name, Add (ChartObjects) and AddChart (Shapes), Delete of all.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"
#include "SheetHandle.h"

namespace sheetserver {

class Argument;

class ChartFramesCollection final : public DispatchObject {
public:
    ChartFramesCollection(std::shared_ptr<InstanceState> state, SheetHandle sheet);

    // The frame an index argument names; throws CallFailure when none.
    ComRef<DispatchObject> ItemFor(const Argument& index) const;

protected:
    const MemberTable& Members() const override;

private:
    void GetCount(Invocation& call);
    void Item(Invocation& call);
    void Add(Invocation& call);
    void AddChart(Invocation& call);
    void Delete(Invocation& call);
    ComRef<DispatchObject> FrameFor(std::shared_ptr<sheet::ChartObject> object) const;

    std::shared_ptr<InstanceState> state_;
    SheetHandle sheet_;
};

}  // namespace sheetserver
