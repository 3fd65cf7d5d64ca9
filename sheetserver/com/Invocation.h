// What a member handler sees of one IDispatch::Invoke call: its arguments in
// the member's own parameter order, typed access with the coercions an
// automation server is expected to make, and the result.
#pragma once

#include "ComRef.h"

#include <oaidl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheetserver {

// One argument, looked at through VT_BYREF. The typed readers convert with
// VariantChangeType (the string "12" is a fine Long, "abc" is not) and throw
// DispatchError on a value they cannot accept; the forms with a fallback
// serve optional parameters.
class Argument {
public:
    // value: the argument as sent, or null when it was not sent at all.
    // index: its position in rgvarg, reported to the caller on a fault.
    Argument(const VARIANT* value, UINT index);

    // Not sent, or sent as "missing" (VT_ERROR with DISP_E_PARAMNOTFOUND).
    bool IsMissing() const;

    int32_t Long() const;
    int32_t Long(int32_t fallback) const;
    double Double() const;
    double Double(double fallback) const;
    bool Bool() const;
    bool Bool(bool fallback) const;
    std::wstring String() const;
    std::wstring String(std::wstring_view fallback) const;
    // An object argument (VT_DISPATCH, or VT_UNKNOWN that answers IDispatch);
    // never null.
    ComRef<IDispatch> Object() const;
    // The value as sent, seen through by-reference variants, for members that
    // take arrays or several types; a by-reference scalar stays by reference.
    const VARIANT& Raw() const;
    // Rejects the argument as of the wrong type.
    [[noreturn]] void Mismatch() const;

private:
    const VARIANT& Present() const;
    // A new variant of the given type; the caller clears it.
    VARIANT ConvertTo(VARTYPE type) const;

    const VARIANT* value_;
    UINT index_;
};

class Invocation {
public:
    // params must already have been checked for consistent counts and
    // pointers. putValueIndex: where in rgvarg a property put's value is.
    Invocation(const DISPPARAMS& params, std::optional<UINT> putValueIndex);
    ~Invocation();
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;

    // Positional arguments sent (a property put's value not included).
    UINT Count() const;
    // Position 0 is the member's first parameter. Past Count() it is missing.
    Argument Arg(UINT position) const;
    // The value a property put stores.
    Argument NewValue() const;

    void ReturnText(std::wstring_view text);
    void ReturnLong(int32_t value);
    void ReturnDouble(double value);
    void ReturnBool(bool value);
    // Hands the caller a reference of its own to the object.
    void ReturnObject(IDispatch* object);
    template <class T>
    void ReturnObject(const ComRef<T>& object) { ReturnObject(static_cast<IDispatch*>(object.Get())); }
    // Takes over a variant the handler built (an array, an error, VT_NULL, ...).
    void ReturnVariant(VARIANT value);

    // Moves the result out (VT_EMPTY when the handler returned nothing).
    VARIANT TakeResult();

private:
    void ClearResult();

    const DISPPARAMS& params_;
    std::optional<UINT> putValueIndex_;
    VARIANT result_;
};

}  // namespace sheetserver
