// The Workbooks collection of an instance.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"

#include <memory>

namespace sheetserver {

class Workbooks final : public DispatchObject {
public:
    explicit Workbooks(std::shared_ptr<InstanceState> state);

protected:
    const MemberTable& Members() const override;

private:
    void GetCount(Invocation& call);

    std::shared_ptr<InstanceState> state_;
};

}  // namespace sheetserver
