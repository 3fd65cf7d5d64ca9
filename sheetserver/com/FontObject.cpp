/*
 * Binds the Font members of a range to cell format fields through FormatTarget. Each getter reads
 * the value the range shares, and each setter checks the new value with its validator before
 * writing it to the formats of the range's cells. Color is returned as a Double.
 */
#include "FontObject.h"

namespace sheetserver {

namespace {

using F = sheet::CellFormat;

}  // namespace

const MemberTable& FontObject::Members() const {
    static const MemberTable table{
        Member(L"Name").Get<&FontObject::Get<&F::fontName>>().Put<&FontObject::Put<&F::fontName, FontNameValue>>(),
        Member(L"Size").Get<&FontObject::Get<&F::fontSize>>().Put<&FontObject::Put<&F::fontSize, FontSizeValue>>(),
        Member(L"Bold").Get<&FontObject::Get<&F::bold>>().Put<&FontObject::Put<&F::bold, BooleanValue>>(),
        Member(L"Italic").Get<&FontObject::Get<&F::italic>>().Put<&FontObject::Put<&F::italic, BooleanValue>>(),
        Member(L"Color").Get<&FontObject::GetColor>().Put<&FontObject::Put<&F::color, ColorValue>>(),
        Member(L"Underline")
            .Get<&FontObject::Get<&F::underline>>()
            .Put<&FontObject::Put<&F::underline, UnderlineValue>>(),
    };
    return table;
}

void FontObject::GetColor(Invocation& call) {
    target_.Read(call, &F::color);
    // Takes out the result that Read set so it can be re-typed, e.g. 255 becomes 255.0. A VT_NULL,
    // meaning the colours differ, passes back unchanged.
    VARIANT color = call.TakeResult();
    if (V_VT(&color) == VT_I4) {
        const double value = V_I4(&color);
        call.ReturnDouble(value);
    } else {
        call.ReturnVariant(color);
    }
}

}  // namespace sheetserver
