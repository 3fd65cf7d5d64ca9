/*
 * COM class factory for Application. It counts its own references and deletes itself at zero. For
 * each CreateInstance it builds a fresh Application and hands back the interface asked for, and it
 * forwards LockServer to ServerLifetime.
 */
#include "ApplicationFactory.h"

#include "Application.h"
#include "ServerLifetime.h"
#include "ServerLimits.h"

#include <new>

namespace sheetserver {

HRESULT ApplicationFactory::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ApplicationFactory::AddRef() { return ++refs_; }

ULONG ApplicationFactory::Release() {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT ApplicationFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused.
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
        ApplyMemoryCeilingSetting();
        auto application = MakeObject<Application>(LoadServerIdentity());
        return application->QueryInterface(riid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT ApplicationFactory::LockServer(BOOL lock) {
    if (lock)
        ServerLifetime::Acquire();
    else
        ServerLifetime::Release();
    return S_OK;
}

}  // namespace sheetserver
