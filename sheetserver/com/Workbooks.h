// The Workbooks collection of an instance: the open workbooks, and opening,
// importing and creating more.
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
    void Item(Invocation& call);
    void Open(Invocation& call);
    void OpenText(Invocation& call);
    void Add(Invocation& call);

    std::shared_ptr<InstanceState> state_;
};

}  // namespace sheetserver
