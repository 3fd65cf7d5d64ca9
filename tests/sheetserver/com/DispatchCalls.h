// Late-bound calls for the server's tests: one IDispatch member by name,
// arguments given in parameter order, with everything the server answered.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dispatchtest {

// A VARIANT that clears itself.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    ~Variant() { VariantClear(&value_); }

    static Variant Text(const wchar_t* text);
    static Variant Long(int32_t value);
    static Variant Double(double value);
    static Variant Bool(bool value);
    static Variant Object(IDispatch* object);  // adds a reference
    // An optional argument left out, as Visual Basic sends it.
    static Variant Missing();

    VARTYPE Type() const { return V_VT(&value_); }
    std::wstring AsText() const { return V_VT(&value_) == VT_BSTR ? V_BSTR(&value_) : L"<not text>"; }
    const VARIANT& Raw() const { return value_; }
    VARIANT* Out() { return &value_; }

private:
    VARIANT value_;
};

struct CallResult {
    HRESULT hr = E_FAIL;
    Variant value;
    UINT argError = ~0u;        // what the server reported in puArgErr
    std::wstring description;   // EXCEPINFO's description
};

DISPID IdOf(IDispatch* object, const wchar_t* name);

// flags: DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT; a
// put names its last argument DISPID_PROPERTYPUT.
CallResult Call(IDispatch* object, const wchar_t* name, WORD flags, const std::vector<Variant>& args = {});

CallResult Get(IDispatch* object, const wchar_t* name, const std::vector<Variant>& args = {});
CallResult Put(IDispatch* object, const wchar_t* name, const Variant& value);
CallResult Method(IDispatch* object, const wchar_t* name, const std::vector<Variant>& args = {});

}  // namespace dispatchtest
