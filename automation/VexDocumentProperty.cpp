/*
 * Reads and writes built-in document properties by name through the collection's Item and Add and
 * each property's Type and Value. Each property object fetched by name is held in a small guard
 * that releases it when the call ends, so every return path drops the reference.
 */
#include "automation/VexDocumentProperty.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "automation/VariantText.h"

namespace {

// Releases the property object that GetItem handed over.
struct PropertyObject {
    // Null when no property of that name was found.
    IDispatch* object;
    ~PropertyObject() {
        if (object) object->Release();
    }
};

}  // namespace

IDispatch* CVexDocumentProperty::GetItem(const std::wstring& name) {
    CVariant nameArg(TextToVariant(name.c_str()));
    CVariant item;
    if (!DispGet(GetDispatch(), "Item", &item, {&nameArg})) return nullptr;
    return TakeDispatch(item);
}

bool CVexDocumentProperty::SetProperty(const std::wstring& name, const wchar_t* value, long type) {
    if (!IsValid() || !value) return false;
    CVariant valueArg(TextToVariant(value));
    PropertyObject property{GetItem(name)};
    if (property.object) {
        long existingType = 0;
        // No conversion is tried: a property whose Type reads 3 (kPropertyDate) refuses a call
        // made with type 4.
        if (!DispGetLong(property.object, "Type", existingType) || existingType != type) return false;
        return DispPut(property.object, "Value", {&valueArg});
    }
    // No property of that name: Add takes Name, LinkToContent false, Type and Value in that order,
    // and the returned property is discarded.
    CVariant nameArg(TextToVariant(name.c_str()));
    const VARIANT linkArg = MakeBoolArg(false);
    const VARIANT typeArg = MakeLongArg(type);
    CVariant added;
    return DispCall(GetDispatch(), "Add", &added, {&nameArg, &linkArg, &typeArg, &valueArg});
}

bool CVexDocumentProperty::GetPropertyValue(const std::wstring& name, VARIANT& value) {
    if (!IsValid()) return false;
    PropertyObject property{GetItem(name)};
    // A missing property gives false with value untouched.
    return property.object && DispGet(property.object, "Value", &value);
}

bool CVexDocumentProperty::GetPropertyText(const std::wstring& name, std::wstring& text) {
    CVariant value;
    if (!GetPropertyValue(name, value)) return false;
    // VariantToText always succeeds, so the result is true whenever the value was read.
    return VariantToText(value, text);
}
