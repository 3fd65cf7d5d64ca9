// The Font object of a range: the font attributes of its cells' formats.
#pragma once

#include "DispatchObject.h"
#include "FormatAttributes.h"

namespace sheetserver {

class FontObject final : public DispatchObject {
public:
    FontObject(SheetHandle sheet, sheet::RangeRef range) : target_(std::move(sheet), range) {}

protected:
    const MemberTable& Members() const override;

private:
    template <auto Attribute>
    void Get(Invocation& call) {
        target_.Read(call, Attribute);
    }
    template <auto Attribute, auto ReadValue>
    void Put(Invocation& call) {
        target_.Write(Attribute, ReadValue(call.NewValue()));
    }
    // Reported as a Double, as the spreadsheet does.
    void GetColor(Invocation& call);

    FormatTarget target_;
};

}  // namespace sheetserver
