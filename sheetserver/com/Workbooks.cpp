#include "Workbooks.h"

#include "Invocation.h"

namespace sheetserver {

Workbooks::Workbooks(std::shared_ptr<InstanceState> state) : state_(std::move(state)) {}

const MemberTable& Workbooks::Members() const {
    static const MemberTable table{
        Member(L"Count").Get<&Workbooks::GetCount>(),
    };
    return table;
}

void Workbooks::GetCount(Invocation& call) { call.ReturnLong(0); }

}  // namespace sheetserver
