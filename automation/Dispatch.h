// Late-bound calls into an automation object by member name.
//
// Arguments are given in the member's own parameter order, first parameter
// first; they are copied bitwise into the call (nothing is reference-counted),
// so the caller keeps owning and clearing them. Member names are plain ASCII.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>
#include <string>

using DispArgs = std::initializer_list<const VARIANT*>;

// Looks the member up (GetIDsOfNames, once per class of object where its
// class is named: DispatchClasses.h) and invokes it with the given flags.
// A null dispatch gives E_FAIL without calling anything. result may be null.
// A failure is recorded for LastDispatchFailure.
HRESULT InvokeByName(WORD flags, VARIANT* result, IDispatch* dispatch, const char* name,
                     DISPPARAMS* params);

// The last call on this thread that failed, and what the application said.
struct DispatchFailure {
    std::string Member;        // the member called
    HRESULT Result = S_OK;     // the call's result, or the application's own code for an exception
    std::wstring Description;  // the application's own words, when it gave any
};
const DispatchFailure& LastDispatchFailure();
// Forgets the last failure, so that a later description cannot name an
// older call.
void ClearLastDispatchFailure();
// The last failure for a person: "Open: <the application's words>
// (0x800A03EC)"; a fixed text when no call has failed.
std::wstring DescribeLastCallError();

// Results that mean the application's process is gone or no longer answers
// (disconnected, server unavailable or failed to start, call timed out).
bool IsServerLostError(HRESULT result);
// Whether a call on this thread has failed that way since the last
// ClearServerLost: the objects of that application are all dead.
bool WasServerLost();
void ClearServerLost();

// Property get, method call and property put. True when the HRESULT is not
// negative. result (initialised by the caller, who clears it) may be null.
// A put stores its last argument, which is named DISPID_PROPERTYPUT.
bool DispGet(IDispatch* dispatch, const char* name, VARIANT* result, DispArgs args = {});
bool DispCall(IDispatch* dispatch, const char* name, VARIANT* result, DispArgs args = {});
bool DispPut(IDispatch* dispatch, const char* name, DispArgs args);

// Property get of an object: one reference, owned by the caller, or null.
IDispatch* DispGetObject(IDispatch* dispatch, const char* name);

// Takes the object out of a call's result, which is left empty: the caller
// then owns its one reference. Null when the result holds no object.
IDispatch* TakeDispatch(VARIANT& result);

// Typed property gets without arguments. On failure the output is left as
// it was. Numbers and booleans are converted from whatever type the server
// answers with; the string get accepts only text (VT_BSTR).
bool DispGetBool(IDispatch* dispatch, const char* name, bool& value);
bool DispGetShort(IDispatch* dispatch, const char* name, short& value);
bool DispGetLong(IDispatch* dispatch, const char* name, long& value);
bool DispGetFloat(IDispatch* dispatch, const char* name, float& value);
bool DispGetDouble(IDispatch* dispatch, const char* name, double& value);
bool DispGetString(IDispatch* dispatch, const char* name, std::wstring& value);

// Converts a call's result in place to the given type; false when the value
// cannot be represented in it.
bool CoerceVariant(VARIANT& value, VARTYPE type);
