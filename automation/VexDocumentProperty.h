// A workbook's collection of built-in document properties, by name. Values
// always travel as text; the application converts them to the property's
// type.
#pragma once
#include "automation/VexObject.h"

#include <string>

class CVexDocumentProperty : public CVexObject {
public:
    using CVexObject::CVexObject;

    const wchar_t* GetClassName() const override { return L"CVexDocumentProperty"; }

    // The property object of that name, which the caller releases, or null.
    IDispatch* GetItem(const std::wstring& name);
    // An existing property gets the value only when its Type is `type`; a
    // missing one is added with that type, not linked to content. False for
    // a null value, a property of another type, or a refused call.
    bool SetProperty(const std::wstring& name, const wchar_t* value, long type);
    // The property's Value into `value` (which the caller clears).
    bool GetPropertyValue(const std::wstring& name, VARIANT& value);
    // The property's Value as text ("true"/"false" for a boolean).
    bool GetPropertyText(const std::wstring& name, std::wstring& text);
};
