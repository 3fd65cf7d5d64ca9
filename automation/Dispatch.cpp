#include "automation/Dispatch.h"

#include "automation/Variant.h"
#include "util/AnsiText.h"

#include <vector>

namespace {

// The locale identifier that every Invoke passes.
constexpr LCID kInvokeLocale = 0x40000000;

bool InvokeWithArgs(WORD flags, IDispatch* dispatch, const char* name, VARIANT* result, DispArgs args) {
    // Automation wants the last parameter in slot 0.
    std::vector<VARIANTARG> slots(args.size());
    std::size_t slot = args.size();
    for (const VARIANT* arg : args) {
        --slot;
        if (arg) slots[slot] = *arg;
        else VariantInit(&slots[slot]);
    }

    DISPID namedPut = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.rgvarg = slots.empty() ? nullptr : slots.data();
    params.cArgs = static_cast<UINT>(slots.size());
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &namedPut;
        params.cNamedArgs = 1;
    }
    return SUCCEEDED(InvokeByName(flags, result, dispatch, name, &params));
}

// A property get converted to one type; value holds the converted result.
bool GetAs(IDispatch* dispatch, const char* name, VARTYPE type, CVariant& value) {
    return DispGet(dispatch, name, &value) && CoerceVariant(value, type);
}

}  // namespace

HRESULT InvokeByName(WORD flags, VARIANT* result, IDispatch* dispatch, const char* name,
                     DISPPARAMS* params) {
    if (!dispatch) return E_FAIL;
    if (!name || !*name) return E_INVALIDARG;

    std::wstring wideName = ToWideAnsi(name);
    if (wideName.empty()) return E_INVALIDARG;
    LPOLESTR names[] = {wideName.data()};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    return dispatch->Invoke(id, IID_NULL, kInvokeLocale, flags, params, result, nullptr, nullptr);
}

bool DispGet(IDispatch* dispatch, const char* name, VARIANT* result, DispArgs args) {
    return InvokeWithArgs(DISPATCH_PROPERTYGET, dispatch, name, result, args);
}

bool DispCall(IDispatch* dispatch, const char* name, VARIANT* result, DispArgs args) {
    return InvokeWithArgs(DISPATCH_METHOD, dispatch, name, result, args);
}

bool DispPut(IDispatch* dispatch, const char* name, DispArgs args) {
    return InvokeWithArgs(DISPATCH_PROPERTYPUT, dispatch, name, nullptr, args);
}

IDispatch* DispGetObject(IDispatch* dispatch, const char* name) {
    CVariant result;
    return DispGet(dispatch, name, &result) ? TakeDispatch(result) : nullptr;
}

IDispatch* TakeDispatch(VARIANT& result) {
    IDispatch* object = nullptr;
    if (result.vt == VT_DISPATCH) {
        object = result.pdispVal;
        VariantInit(&result);
    } else if (result.vt == VT_UNKNOWN && result.punkVal) {
        result.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
        VariantClear(&result);
    }
    // Anything else (a number, an error value) is no object; its value field
    // must not be taken for a pointer.
    return object;
}

bool CoerceVariant(VARIANT& value, VARTYPE type) {
    return value.vt == type || SUCCEEDED(VariantChangeType(&value, &value, 0, type));
}

bool DispGetBool(IDispatch* dispatch, const char* name, bool& value) {
    CVariant result;
    if (!GetAs(dispatch, name, VT_BOOL, result)) return false;
    value = result.boolVal != VARIANT_FALSE;
    return true;
}

bool DispGetShort(IDispatch* dispatch, const char* name, short& value) {
    CVariant result;
    if (!GetAs(dispatch, name, VT_I2, result)) return false;
    value = result.iVal;
    return true;
}

bool DispGetLong(IDispatch* dispatch, const char* name, long& value) {
    CVariant result;
    if (!GetAs(dispatch, name, VT_I4, result)) return false;
    value = result.lVal;
    return true;
}

bool DispGetFloat(IDispatch* dispatch, const char* name, float& value) {
    CVariant result;
    if (!GetAs(dispatch, name, VT_R4, result)) return false;
    value = result.fltVal;
    return true;
}

bool DispGetDouble(IDispatch* dispatch, const char* name, double& value) {
    CVariant result;
    if (!GetAs(dispatch, name, VT_R8, result)) return false;
    value = result.dblVal;
    return true;
}

bool DispGetString(IDispatch* dispatch, const char* name, std::wstring& value) {
    CVariant result;
    if (!DispGet(dispatch, name, &result) || result.vt != VT_BSTR) return false;
    value.assign(result.bstrVal ? result.bstrVal : L"", SysStringLen(result.bstrVal));
    return true;
}
