/*
 * Wraps late-bound IDispatch calls for the tests. Variant owns one VARIANT, copies it with
 * VariantCopy and frees it with VariantClear. Call resolves the member name, lays the arguments
 * out last-first in a DISPPARAMS, invokes, and collects the HRESULT, the result, puArgErr and the
 * exception description. Get, Put and Method only choose the flags for Call.
 */
#include "DispatchCalls.h"

namespace dispatchtest {

Variant::Variant(const Variant& other) {
    // VariantCopy clears its destination before copying, so the destination must be initialised
    // first.
    VariantInit(&value_);
    VariantCopy(&value_, const_cast<VARIANT*>(&other.value_));
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) VariantCopy(&value_, const_cast<VARIANT*>(&other.value_));
    return *this;
}

Variant Variant::Text(const wchar_t* text) {
    Variant v;
    V_VT(&v.value_) = VT_BSTR;
    // The BSTR belongs to v, and its destructor's VariantClear frees it.
    V_BSTR(&v.value_) = SysAllocString(text);
    return v;
}

Variant Variant::Long(int32_t value) {
    Variant v;
    V_VT(&v.value_) = VT_I4;
    V_I4(&v.value_) = value;
    return v;
}

Variant Variant::Double(double value) {
    Variant v;
    V_VT(&v.value_) = VT_R8;
    V_R8(&v.value_) = value;
    return v;
}

Variant Variant::Bool(bool value) {
    Variant v;
    V_VT(&v.value_) = VT_BOOL;
    V_BOOL(&v.value_) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::Object(IDispatch* object) {
    Variant v;
    // The matching Release comes from VariantClear when v is destroyed.
    if (object) object->AddRef();
    V_VT(&v.value_) = VT_DISPATCH;
    V_DISPATCH(&v.value_) = object;
    return v;
}

Variant Variant::Missing() {
    Variant v;
    V_VT(&v.value_) = VT_ERROR;
    V_ERROR(&v.value_) = DISP_E_PARAMNOTFOUND;
    return v;
}

DISPID IdOf(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // The HRESULT is dropped; callers compare the returned id with DISPID_UNKNOWN instead.
    object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

CallResult Call(IDispatch* object, const wchar_t* name, WORD flags, const std::vector<Variant>& args) {
    CallResult outcome;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    outcome.hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // If the name is not found, the lookup's HRESULT is returned with the value still empty.
    if (FAILED(outcome.hr)) return outcome;

    // Last parameter first, as automation lays arguments out.
    std::vector<VARIANT> slots;
    // The slots are shallow copies that share strings and interfaces with args, which stay the
    // owners, so the slots are never cleared. For example, {P, Q, R} becomes rgvarg {R, Q, P}.
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) slots.push_back(arg->Raw());
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{slots.data(), nullptr, static_cast<UINT>(slots.size()), 0};
    if (flags & DISPATCH_PROPERTYPUT) {
        // A put must name its single value DISPID_PROPERTYPUT, or the server refuses it as
        // DISP_E_PARAMNOTOPTIONAL.
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    // The server writes its result into outcome.value, which starts empty and frees it later.
    outcome.hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, outcome.value.Out(), &exception,
                                &outcome.argError);
    // The description is copied before the three EXCEPINFO strings are freed. SysFreeString on
    // null does nothing.
    if (exception.bstrDescription) outcome.description = exception.bstrDescription;
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    return outcome;
}

CallResult Get(IDispatch* object, const wchar_t* name, const std::vector<Variant>& args) {
    return Call(object, name, DISPATCH_PROPERTYGET, args);
}

CallResult Put(IDispatch* object, const wchar_t* name, const Variant& value) {
    return Call(object, name, DISPATCH_PROPERTYPUT, {value});
}

CallResult Method(IDispatch* object, const wchar_t* name, const std::vector<Variant>& args) {
    return Call(object, name, DISPATCH_METHOD, args);
}

}  // namespace dispatchtest
