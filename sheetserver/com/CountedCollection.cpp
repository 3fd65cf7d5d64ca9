/*
 * Serves an always-empty collection: Count answers 0, and every Item call throws CallFailure
 * naming the item kind and the requested index as text.
 */
#include "CountedCollection.h"

#include "DispatchError.h"
#include "Invocation.h"

namespace sheetserver {

const MemberTable& CountedCollection::Members() const {
    static const MemberTable table{
        Member(L"Count").Get<&CountedCollection::GetCount>(),
        Member(L"Item").Get<&CountedCollection::Item>(1).Call<&CountedCollection::Item>(1).Id(DISPID_VALUE),
    };
    return table;
}

void CountedCollection::GetCount(Invocation& call) { call.ReturnLong(0); }

void CountedCollection::Item(Invocation& call) {
    // Any index fails, numbers included.
    throw CallFailure(L"There is no " + itemKind_ + L" '" + call.Arg(0).String() + L"'.");
}

}  // namespace sheetserver
