// The automation class of the objects a client holds, so that a member's
// DISPID is looked up once per class and member name instead of before
// every call: each look-up is a round trip to the application's process.
//
// A wrapper names the class of the object it holds while it holds it; calls
// on objects whose class nobody named look the member up every time. Names
// are kept per scope (an application instance), since another server may
// number the same class differently. Safe to use from several threads.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <optional>

// Names the object's class within a scope. The name must be a literal (it
// is kept, not copied) and the same text for objects whose members have the
// same DISPIDs. The caller must call ForgetDispatchClass before it lets the
// object go, and ForgetDispatchScope when the scope ends, as other objects
// may later live at the same addresses.
void NameDispatchClass(IDispatch* object, const void* scope, const char* className);
void ForgetDispatchClass(IDispatch* object);
void ForgetDispatchScope(const void* scope);

// The DISPID learnt for the object's class and the member; none when the
// class is not named or the member not looked up yet.
std::optional<DISPID> CachedDispId(IDispatch* object, const char* member);
// Remembers a DISPID the object answered for a member (when its class is
// named), or forgets one that it no longer accepts.
void RememberDispId(IDispatch* object, const char* member, DISPID id);
void ForgetDispId(IDispatch* object, const char* member);
