// A collection of objects the model does not hold (the embedded charts and
// shapes of a sheet): it counts none and has no items.
#pragma once

#include "DispatchObject.h"

#include <string>

namespace sheetserver {

class CountedCollection final : public DispatchObject {
public:
    // itemKind: what the items would be, for error descriptions ("shape").
    explicit CountedCollection(std::wstring itemKind) : itemKind_(std::move(itemKind)) {}

protected:
    const MemberTable& Members() const override;

private:
    void GetCount(Invocation& call);
    void Item(Invocation& call);

    std::wstring itemKind_;
};

}  // namespace sheetserver
