/*
 * Wraps the DISPPARAMS of one IDispatch call. Argument reads a positional argument or a put value
 * through by-reference variants and converts it with VariantChangeType, reporting problems as
 * DispatchError with the argument's index. Invocation holds the single result variant that the
 * call returns. Each Return method clears the previous result first, so only the last one
 * survives, and the destructor clears any result that was never taken.
 */
#include "Invocation.h"

#include "DispatchError.h"

#include <new>

namespace sheetserver {

namespace {

// VT_BYREF | VT_VARIANT may point at a variant that is itself by reference;
// a few levels are plenty, and a cycle must not hang the server.
constexpr int kMaxVariantIndirections = 4;

const VARIANT* LookThroughVariantRefs(const VARIANT* value) {
    // Follows at most four by-reference variant links and stops early at any other type or a null
    // link, so a cycle ends after four steps.
    for (int i = 0; value && i < kMaxVariantIndirections; ++i) {
        if (V_VT(value) != (VT_BYREF | VT_VARIANT) || !V_VARIANTREF(value)) break;
        value = V_VARIANTREF(value);
    }
    return value;
}

}  // namespace

Argument::Argument(const VARIANT* value, UINT index)
    : value_(LookThroughVariantRefs(value)), index_(index) {}

bool Argument::IsMissing() const {
    return !value_ || (V_VT(value_) == VT_ERROR && V_ERROR(value_) == DISP_E_PARAMNOTFOUND);
}

const VARIANT& Argument::Present() const {
    if (IsMissing()) {
        // A slot holding DISP_E_PARAMNOTFOUND was passed as omitted, so it is reported with its
        // index. With no slot at all, there is no index to give.
        if (value_) throw DispatchError(DISP_E_PARAMNOTOPTIONAL, index_);
        throw DispatchError(DISP_E_PARAMNOTOPTIONAL);
    }
    return *value_;
}

VARIANT Argument::ConvertTo(VARTYPE type) const {
    const VARIANT& value = Present();
    // By-reference values are read through their pointer: a null one is a
    // value of no type at all.
    if ((V_VT(&value) & VT_BYREF) && !V_BYREF(&value)) throw DispatchError(DISP_E_TYPEMISMATCH, index_);

    VARIANT converted;
    VariantInit(&converted);
    // The caller owns the converted variant. Of the readers here, only String gets an owned value,
    // and it clears it.
    HRESULT hr = VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, type);
    if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
    // Overflow is reported as overflow, e.g. 3000000000 converted to VT_I4. Every other failure
    // becomes a type mismatch.
    if (FAILED(hr)) throw DispatchError(hr == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH, index_);
    return converted;
}

// Numbers and booleans own nothing, so the converted variants need no clearing.
int32_t Argument::Long() const {
    VARIANT value = ConvertTo(VT_I4);
    return V_I4(&value);
}
int32_t Argument::Long(int32_t fallback) const { return IsMissing() ? fallback : Long(); }

double Argument::Double() const {
    VARIANT value = ConvertTo(VT_R8);
    return V_R8(&value);
}
double Argument::Double(double fallback) const { return IsMissing() ? fallback : Double(); }

bool Argument::Bool() const {
    VARIANT value = ConvertTo(VT_BOOL);
    return V_BOOL(&value) != VARIANT_FALSE;
}
bool Argument::Bool(bool fallback) const { return IsMissing() ? fallback : Bool(); }

std::wstring Argument::String() const {
    VARIANT text = ConvertTo(VT_BSTR);
    // SysStringLen of a null BSTR is 0, so null text reads as empty. The length-based copy keeps
    // embedded nulls.
    std::wstring result(V_BSTR(&text) ? V_BSTR(&text) : L"", SysStringLen(V_BSTR(&text)));
    VariantClear(&text);
    return result;
}

std::wstring Argument::String(std::wstring_view fallback) const {
    return IsMissing() ? std::wstring(fallback) : String();
}

ComRef<IDispatch> Argument::Object() const {
    VARIANT object = ConvertTo(VT_DISPATCH);
    // The converted variant is not cleared; Adopt takes over its reference. A null pointer counts
    // as a type mismatch.
    auto result = ComRef<IDispatch>::Adopt(V_DISPATCH(&object));
    if (!result) throw DispatchError(DISP_E_TYPEMISMATCH, index_);
    return result;
}

const VARIANT& Argument::Raw() const { return Present(); }

void Argument::Mismatch() const { throw DispatchError(DISP_E_TYPEMISMATCH, index_); }

Invocation::Invocation(const DISPPARAMS& params, std::optional<UINT> putValueIndex)
    : params_(params), putValueIndex_(putValueIndex) {
    VariantInit(&result_);
}

Invocation::~Invocation() { ClearResult(); }

UINT Invocation::Count() const { return params_.cArgs - params_.cNamedArgs; }

Argument Invocation::Arg(UINT position) const {
    if (position >= Count()) return Argument(nullptr, 0);
    // Positional arguments follow the named ones, last parameter first.
    UINT index = params_.cArgs - 1 - position;
    return Argument(&params_.rgvarg[index], index);
}

Argument Invocation::NewValue() const {
    // The caller supplies the put value's slot. Without one, the value reads as missing.
    if (!putValueIndex_) return Argument(nullptr, 0);
    return Argument(&params_.rgvarg[*putValueIndex_], *putValueIndex_);
}

void Invocation::ReturnText(std::wstring_view text) {
    // The new string is allocated before the old result is cleared, so a failed allocation leaves
    // the earlier result in place.
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!copy) throw std::bad_alloc();
    ClearResult();
    V_VT(&result_) = VT_BSTR;
    V_BSTR(&result_) = copy;
}

void Invocation::ReturnLong(int32_t value) {
    ClearResult();
    V_VT(&result_) = VT_I4;
    V_I4(&result_) = value;
}

void Invocation::ReturnDouble(double value) {
    ClearResult();
    V_VT(&result_) = VT_R8;
    V_R8(&result_) = value;
}

void Invocation::ReturnBool(bool value) {
    ClearResult();
    V_VT(&result_) = VT_BOOL;
    V_BOOL(&result_) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void Invocation::ReturnObject(IDispatch* object) {
    ClearResult();
    // The result holds its own reference, released when the result is cleared or handed on through
    // TakeResult.
    if (object) object->AddRef();
    V_VT(&result_) = VT_DISPATCH;
    V_DISPATCH(&result_) = object;
}

void Invocation::ReturnVariant(VARIANT value) {
    ClearResult();
    // Takes the variant as given, without copying, so whatever it owns now belongs to the result.
    result_ = value;
}

VARIANT Invocation::TakeResult() {
    VARIANT result = result_;
    // Reset so that the destructor does not clear what the caller now owns.
    VariantInit(&result_);
    return result;
}

void Invocation::ClearResult() {
    VariantClear(&result_);
}

}  // namespace sheetserver
