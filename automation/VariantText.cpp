/*
 * Turns an automation result into text: strings are copied by their stored length, booleans are
 * spelled out, and anything else is converted by the platform into a temporary that clears itself.
 */
#include "automation/VariantText.h"

#include "automation/Variant.h"

namespace {

// A null BSTR leaves the text empty.
void AssignBstr(BSTR source, std::wstring& text) {
    if (source) text.assign(source, SysStringLen(source));
}

}  // namespace

bool VariantToText(const VARIANT& value, std::wstring& text) {
    text.clear();
    switch (value.vt) {
    case VT_EMPTY:
        break;
    case VT_BSTR:
        AssignBstr(value.bstrVal, text);
        break;
    case VT_BOOL:
        text = value.boolVal != VARIANT_FALSE ? L"true" : L"false";
        break;
    default: {
        CVariant converted;
        VARIANT* source = const_cast<VARIANT*>(&value);  // the platform only reads it
        if (SUCCEEDED(VariantChangeType(&converted, source, 0, VT_BSTR))) AssignBstr(converted.bstrVal, text);
        break;
    }
    }
    return true;
}
