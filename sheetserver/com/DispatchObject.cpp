/*
 * Implements IUnknown and a table-driven IDispatch for every server object. GetIDsOfNames maps a
 * name to a DISPID through the derived class's MemberTable. Invoke checks the argument block, then
 * InvokeMember picks the handler by DISPID and flags, checks the named and counted arguments, runs
 * the handler on an Invocation and hands back its result. Exceptions become HRESULTs, with an
 * EXCEPINFO description for call failures and unexpected errors.
 */
#include "DispatchObject.h"

#include "DispatchError.h"
#include "Invocation.h"
#include "ServerLifetime.h"

#include <cstring>
#include <new>
#include <string>

namespace sheetserver {

namespace {

constexpr wchar_t kErrorSource[] = L"SheetServer";

// Asked for only inside this process; see FindOwnObject.
constexpr IID kOwnObjectIid = {0x5b0e2c1a, 0x7d43, 0x4f6e, {0x9a, 0x21, 0x3c, 0x88, 0x0f, 0x6d, 0xe4, 0x17}};

std::wstring Widen(const char* text) {
    std::wstring wide;
    // Each byte becomes one wide character of the same value, so plain ASCII what() texts arrive
    // unchanged; a null pointer gives an empty string.
    for (; text && *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

// Describes a failed call to a caller that asked for the details.
void Describe(EXCEPINFO* exception, const std::wstring& description, HRESULT code) {
    if (!exception) return;
    // Zeroing first leaves every other field empty; the two strings allocated here then belong to
    // the caller.
    std::memset(exception, 0, sizeof *exception);
    exception->scode = code;
    exception->bstrSource = SysAllocString(kErrorSource);
    exception->bstrDescription = SysAllocStringLen(description.data(), static_cast<UINT>(description.size()));
}

// Which of a member's handlers a call with these flags means. Callers such as
// Visual Basic send method and property get together for "x = obj.Name".
const Handler* SelectHandler(const Member& member, WORD flags) {
    // A put always wins, and fails when the member has no put handler even if it has a get. When
    // method and get come together, a member with both handlers runs as a method.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        return member.PutHandler() ? &member.PutHandler() : nullptr;
    if ((flags & DISPATCH_METHOD) && member.CallHandler()) return &member.CallHandler();
    if ((flags & DISPATCH_PROPERTYGET) && member.GetHandler()) return &member.GetHandler();
    return nullptr;
}

}  // namespace

DispatchObject::DispatchObject() { ServerLifetime::Acquire(); }

DispatchObject::~DispatchObject() { ServerLifetime::Release(); }

HRESULT DispatchObject::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    if (riid == kOwnObjectIid) {
        *object = this;
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

DispatchObject* FindOwnObject(IDispatch* object) {
    if (!object) return nullptr;
    void* own = nullptr;
    if (FAILED(object->QueryInterface(kOwnObjectIid, &own)) || !own) return nullptr;
    auto* found = static_cast<DispatchObject*>(own);
    // The caller holds the object through `object`; the extra reference from
    // QueryInterface is not needed.
    found->Release();
    // The returned pointer stays valid only while the caller keeps its own reference; OwnObjectOf
    // adds one through Share.
    return found;
}

ULONG DispatchObject::AddRef() { return ++refs_; }

ULONG DispatchObject::Release() {
    ULONG left = --refs_;
    // The release that reaches zero deletes the object; the value returned comes from the local,
    // not the freed member.
    if (left == 0) delete this;
    return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) {
    if (!typeInfo) return E_INVALIDARG;
    *typeInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // Every slot is marked unknown first, so an early return leaves no stale DISPIDs.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    try {
        std::optional<DISPID> id = Members().Find(names[0]);
        if (!id) return DISP_E_UNKNOWNNAME;
        ids[0] = *id;
    } catch (...) {
        return E_UNEXPECTED;
    }
    // The names after the first would be parameter names; no member takes
    // named parameters.
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argError) {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ServerLifetime::NoteCall();
    DISPPARAMS none{};
    if (!params) params = &none;
    // Refuses, before any handler runs: a nonzero count with no array, more named arguments than
    // arguments, or named arguments without a DISPID array.
    if ((params->cArgs && !params->rgvarg) || params->cNamedArgs > params->cArgs ||
        (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;

    try {
        return InvokeMember(id, flags, *params, result, argError);
    } catch (const DispatchError& error) {
        if (argError && error.ArgIndex()) *argError = *error.ArgIndex();
        return error.Result();
    } catch (const CallFailure& failure) {
        Describe(exception, failure.Description(), failure.Code());
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        Describe(exception, L"Internal error: " + Widen(error.what()), E_UNEXPECTED);
        return DISP_E_EXCEPTION;
    } catch (...) {
        Describe(exception, L"Internal error", E_UNEXPECTED);
        return DISP_E_EXCEPTION;
    }
}

HRESULT DispatchObject::InvokeMember(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result,
                                     UINT* argError) {
    const Member* member = Members().At(id);
    // An unknown DISPID and a known member without a handler for these flags both answer
    // DISP_E_MEMBERNOTFOUND.
    if (!member) return DISP_E_MEMBERNOTFOUND;
    const Handler* handler = SelectHandler(*member, flags);
    if (!handler) return DISP_E_MEMBERNOTFOUND;

    // The only named argument there is: a property put's new value.
    bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    std::optional<UINT> putValue;
    for (UINT i = 0; i < params.cNamedArgs; ++i) {
        if (isPut && !putValue && params.rgdispidNamedArgs[i] == DISPID_PROPERTYPUT) {
            putValue = i;
            continue;
        }
        // Any other named argument, or a second DISPID_PROPERTYPUT, fails; argError gets its
        // position among the named arguments.
        if (argError) *argError = i;
        return DISP_E_PARAMNOTFOUND;
    }
    if (isPut && !putValue) return DISP_E_PARAMNOTOPTIONAL;

    Invocation call(params, putValue);
    // No handler runs with fewer or more arguments than its table entry allows.
    if (call.Count() < handler->minArgs || call.Count() > handler->maxArgs) return DISP_E_BADPARAMCOUNT;
    handler->run(*this, call);

    VARIANT value = call.TakeResult();
    // When the caller passed no result slot, the value is cleared so that it does not leak.
    if (result)
        *result = value;
    else
        VariantClear(&value);
    return S_OK;
}

}  // namespace sheetserver
