// Base of every automation object of the server: reference counting and a
// table-driven IDispatch. A derived class supplies its MemberTable and the
// handlers the table names; everything that can go wrong between the caller
// and a handler (unknown names, malformed argument blocks, wrong counts and
// types, exceptions thrown by the handler) is answered here with the
// HRESULT automation clients expect, and never reaches them as a crash.
#pragma once

#include "ComRef.h"
#include "MemberTable.h"

#include <oaidl.h>

#include <atomic>
#include <utility>

namespace sheetserver {

class DispatchObject : public IDispatch {
public:
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

protected:
    // Starts with one reference, which its creator owns (see MakeObject).
    // Every live object keeps the server process running.
    DispatchObject();
    virtual ~DispatchObject();

    virtual const MemberTable& Members() const = 0;

private:
    HRESULT InvokeMember(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result,
                         UINT* argError);

    std::atomic<ULONG> refs_{1};
};

// The server's own object behind an interface pointer a client handed back
// (such as a range passed as an argument), or null for an object of some
// other program. A pointer that left this process and came back unmarshals
// to the object itself, which answers a private interface identifier; that
// identifier is never marshalled, so a foreign object cannot answer it.
DispatchObject* FindOwnObject(IDispatch* object);

template <class T>
ComRef<T> OwnObjectOf(IDispatch* object) {
    return ComRef<T>::Share(dynamic_cast<T*>(FindOwnObject(object)));
}

// Creates an automation object; the returned reference is its only one.
template <class T, class... Args>
ComRef<T> MakeObject(Args&&... args) {
    return ComRef<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace sheetserver
