/*
 * Invokes automation members by name. Every get, call and put goes through InvokeWithArgs, which
 * reverses the arguments into DISPPARAMS, and then through InvokeByName, which finds the DISPID in
 * the per-class cache of DispatchClasses.h or through GetIDsOfNames and then calls Invoke. Each
 * failed look-up or invoke is recorded in thread-local state: the last failure and a sticky
 * server-lost flag, which DescribeLastCallError and WasServerLost read. The typed getters add a
 * conversion (CoerceVariant) on top of a plain get, and TakeDispatch moves an object reference out
 * of a result.
 */
#include "automation/Dispatch.h"

#include "automation/DispatchClasses.h"
#include "automation/Variant.h"
#include "util/AnsiText.h"
#include "util/SystemError.h"
#include "util/Text.h"

#include <vector>

namespace {

// The locale identifier that every Invoke passes.
constexpr LCID kInvokeLocale = 0x40000000;

// RPC errors as HRESULTs (HRESULT_FROM_WIN32 is no constant expression).
constexpr HRESULT kServerUnavailable = static_cast<HRESULT>(0x800706BA);      // RPC_S_SERVER_UNAVAILABLE
constexpr HRESULT kCallFailed = static_cast<HRESULT>(0x800706BE);             // RPC_S_CALL_FAILED
constexpr HRESULT kCallFailedNotExecuted = static_cast<HRESULT>(0x800706BF);  // RPC_S_CALL_FAILED_DNE
constexpr HRESULT kUnknownInterface = static_cast<HRESULT>(0x800706B5);       // RPC_S_UNKNOWN_IF

// Kept per thread, so a call on one thread never overwrites or reports another thread's failure.
thread_local DispatchFailure t_lastFailure;
// Set by RecordFailure and left set until ClearServerLost, however many later calls succeed.
thread_local bool t_serverLost = false;

void RecordFailure(const char* name, HRESULT result, EXCEPINFO* exception) {
    DispatchFailure failure{name ? name : "", result, {}};
    if (result == DISP_E_EXCEPTION && exception) {
        // The exception fields may be filled in only on request, so the deferred fill-in runs
        // before any field is read. A non-zero scode then replaces the generic DISP_E_EXCEPTION as
        // the recorded result.
        if (exception->pfnDeferredFillIn) exception->pfnDeferredFillIn(exception);
        if (exception->scode) failure.Result = exception->scode;
        if (exception->bstrDescription)
            failure.Description.assign(exception->bstrDescription, SysStringLen(exception->bstrDescription));
    }
    if (IsServerLostError(result)) t_serverLost = true;
    t_lastFailure = std::move(failure);
}

// Clears what the callee put into an EXCEPINFO.
struct CExceptionInfo : EXCEPINFO {
    // Zeroed so that the destructor's SysFreeString calls see null for any string the callee left
    // unset.
    CExceptionInfo() : EXCEPINFO{} {}
    ~CExceptionInfo() {
        SysFreeString(bstrSource);
        SysFreeString(bstrDescription);
        SysFreeString(bstrHelpFile);
    }
    CExceptionInfo(const CExceptionInfo&) = delete;
    CExceptionInfo& operator=(const CExceptionInfo&) = delete;
};

HRESULT LookUp(IDispatch* dispatch, const char* name, DISPID& id) {
    if (const std::optional<DISPID> cached = CachedDispId(dispatch, name)) {
        id = *cached;
        return S_OK;
    }
    std::wstring wideName = ToWideAnsi(name);
    // A name that converts to empty text is refused before any round trip to the application.
    if (wideName.empty()) return E_INVALIDARG;
    LPOLESTR names[] = {wideName.data()};
    const HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // The id is stored only when the object's class is named; otherwise the next call looks the
    // member up again.
    if (SUCCEEDED(hr)) RememberDispId(dispatch, name, id);
    return hr;
}

bool InvokeWithArgs(WORD flags, IDispatch* dispatch, const char* name, VARIANT* result, DispArgs args) {
    // Automation wants the last parameter in slot 0.
    std::vector<VARIANTARG> slots(args.size());
    // slot counts down while args is walked forward, so for {a, b, c} c goes to slot 0 and a to
    // slot 2. A null pointer leaves its slot VT_EMPTY.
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
    // IDispatch requires the value of a property put to be named DISPID_PROPERTYPUT. Only the
    // exact put flag gets the name, and it applies to slot 0, the last argument.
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

    // Read before LookUp, which may fill the cache, so that only a DISPID that was already cached
    // can trigger the retry below.
    const bool wasCached = CachedDispId(dispatch, name).has_value();
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = LookUp(dispatch, name, id);
    if (SUCCEEDED(hr)) {
        CExceptionInfo exception;
        hr = dispatch->Invoke(id, IID_NULL, kInvokeLocale, flags, params, result, &exception, nullptr);
        if (hr == DISP_E_MEMBERNOTFOUND && wasCached) {
            // An object of a named class that does not have the member after
            // all: ask it, not the cache, from now on.
            ForgetDispId(dispatch, name);
            // The retry finds no cached id, so its wasCached is false and the member is asked for
            // at most once more; that call records its own failure.
            return InvokeByName(flags, result, dispatch, name, params);
        }
        // The EXCEPINFO is read here, before its destructor frees the strings.
        if (FAILED(hr)) RecordFailure(name, hr, &exception);
        return hr;
    }
    // A failed look-up is recorded too, without exception details, so Member names the member that
    // could not be found.
    RecordFailure(name, hr, nullptr);
    return hr;
}

const DispatchFailure& LastDispatchFailure() { return t_lastFailure; }

void ClearLastDispatchFailure() { t_lastFailure = {}; }

std::wstring DescribeLastCallError() {
    const DispatchFailure& failure = t_lastFailure;
    // Member is empty after ClearLastDispatchFailure, before any failure, or when the failing call
    // had no name.
    if (failure.Member.empty()) return L"the application gave no reason";
    std::wstring text = ToWideAnsi(failure.Member) + L": ";
    // A lost server is reported with a fixed text, ahead of any description the failure carries.
    if (IsServerLostError(failure.Result)) return text + L"the spreadsheet application stopped responding";
    if (!failure.Description.empty())
        return text + failure.Description + FormatText(L" (0x%08lX)", static_cast<unsigned long>(failure.Result));
    // When the application gave no words, the HRESULT itself is turned into system message text.
    return text + SystemErrorText(static_cast<DWORD>(failure.Result));
}

bool IsServerLostError(HRESULT result) {
    switch (result) {
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case RPC_E_CALL_CANCELED:
    case RPC_E_TIMEOUT:
    case CO_E_SERVER_EXEC_FAILURE:
    case CO_E_OBJNOTCONNECTED:
    case kServerUnavailable:
    case kCallFailed:
    case kCallFailedNotExecuted:
    case kUnknownInterface:
        return true;
    default:
        return false;
    }
}

bool WasServerLost() { return t_serverLost; }

void ClearServerLost() { t_serverLost = false; }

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
    // result's destructor clears whatever TakeDispatch left, so a non-object answer is released
    // and null is returned.
    return DispGet(dispatch, name, &result) ? TakeDispatch(result) : nullptr;
}

IDispatch* TakeDispatch(VARIANT& result) {
    IDispatch* object = nullptr;
    if (result.vt == VT_DISPATCH) {
        object = result.pdispVal;
        // VariantInit resets the tag without calling Release, so the single reference moves to the
        // caller. A VT_DISPATCH holding null gives null.
        VariantInit(&result);
    } else if (result.vt == VT_UNKNOWN && result.punkVal) {
        // QueryInterface adds the caller's reference and VariantClear drops the one the result
        // held. If the interface is refused, object stays null.
        result.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
        VariantClear(&result);
    }
    // Anything else (a number, an error value) is no object; its value field
    // must not be taken for a pointer.
    return object;
}

bool CoerceVariant(VARIANT& value, VARTYPE type) {
    // A value already of the type is left alone; otherwise VariantChangeType converts it in place
    // with default flags. For example, a VT_R8 of 3.0 read as VT_I4 gives 3.
    return value.vt == type || SUCCEEDED(VariantChangeType(&value, &value, 0, type));
}

bool DispGetBool(IDispatch* dispatch, const char* name, bool& value) {
    CVariant result;
    if (!GetAs(dispatch, name, VT_BOOL, result)) return false;
    // Any non-zero boolVal counts as true, so the 1 and -1 forms both read as true.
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
    // Only VT_BSTR is accepted. SysStringLen of a null BSTR is 0, so a null string gives empty
    // text and still succeeds.
    if (!DispGet(dispatch, name, &result) || result.vt != VT_BSTR) return false;
    value.assign(result.bstrVal ? result.bstrVal : L"", SysStringLen(result.bstrVal));
    return true;
}
