/*
 * Counts and times the late-bound calls a client makes through wrapped IDispatch objects:
 * look-ups, invokes and final releases, with time kept per member name. WrapCounting hands out one
 * wrapper per server pointer, recorded in g_wrapperOf until the wrapper's last release. Each
 * wrapper forwards to its server, wraps any dispatch object an invoke returns and swaps wrapped
 * arguments back to their servers. GetIDsOfNames records which name a DISPID belongs to, so a
 * later Invoke can charge its time to that name. The counters are plain globals shared by every
 * wrapper.
 */
#include "Clock.h"
#include "CountingDispatch.h"

#include <vector>

namespace {

DispatchCounts g_counts;
std::map<std::wstring, MemberCost> g_costByMember;
// Member names by DISPID as any object last answered them: a client that
// caches DISPIDs does not ask every object.
std::map<DISPID, std::wstring> g_memberNames;


class CCountingDispatch;
// Lets WrapCounting reuse an existing wrapper and lets Invoke find the server behind a wrapped
// argument; an entry lasts as long as its wrapper.
std::map<IDispatch*, CCountingDispatch*> g_wrapperOf;  // by server object

class CCountingDispatch final : public IDispatch {
public:
    explicit CCountingDispatch(IDispatch* server) : m_server(server) { g_wrapperOf[server] = this; }
    virtual ~CCountingDispatch() = default;

    IDispatch* Server() const { return m_server; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // Only IUnknown and IDispatch are answered, and both with the wrapper itself, so a client
        // asking for them stays behind the counters.
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    // On the last release the entry is removed, the wrapper's single server reference is given
    // back and counted, and the wrapper deletes itself, so nothing may use it afterwards.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            g_wrapperOf.erase(m_server);
            m_server->Release();
            ++g_counts.Releases;
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return m_server->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_server->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        ++g_counts.Lookups;
        const double start = NowMs();
        const HRESULT hr = m_server->GetIDsOfNames(iid, names, count, locale, ids);
        // Time is charged to the first name even when the look-up fails; only a success records
        // the DISPID's name, both for this object and globally.
        MemberCost& cost = g_costByMember[names[0]];
        cost.Ms += NowMs() - start;
        if (SUCCEEDED(hr)) m_memberNames[ids[0]] = g_memberNames[ids[0]] = names[0];
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        ++g_counts.Invokes;
        // The server must see its own objects among the arguments.
        std::vector<VARIANTARG> arguments(params->rgvarg, params->rgvarg + params->cArgs);
        for (VARIANTARG& argument : arguments) {
            if (argument.vt != VT_DISPATCH || !argument.pdispVal) continue;
            for (const auto& [server, wrapper] : g_wrapperOf) {
                if (wrapper == argument.pdispVal) argument.pdispVal = server;
            }
        }
        DISPPARAMS forwarded = *params;
        forwarded.rgvarg = arguments.empty() ? nullptr : arguments.data();
        const double start = NowMs();
        const HRESULT hr = m_server->Invoke(id, iid, locale, flags, &forwarded, result, exception, argumentError);
        const auto known = m_memberNames.find(id);
        // The name this object last received for the DISPID wins; a DISPID looked up only on
        // another object falls back to the global record.
        MemberCost& cost = g_costByMember[known != m_memberNames.end() ? known->second : g_memberNames[id]];
        cost.Ms += NowMs() - start;
        ++cost.Invokes;
        // A returned object is replaced by its wrapper, which takes over the reference the server
        // handed out.
        if (SUCCEEDED(hr) && result && result->vt == VT_DISPATCH && result->pdispVal)
            result->pdispVal = WrapCounting(result->pdispVal);
        return hr;
    }

private:
    IDispatch* m_server;
    ULONG m_references = 1;
    std::map<DISPID, std::wstring> m_memberNames;
};

}  // namespace

DispatchCounts CurrentDispatchCounts() { return g_counts; }

const std::map<std::wstring, MemberCost>& CostByMember() { return g_costByMember; }

// Null gives null. For a server that is already wrapped, the caller's reference is dropped and the
// wrapper's count raised, so the caller still holds exactly one reference and one server object
// never gets two wrappers.
IDispatch* WrapCounting(IDispatch* server) {
    if (!server) return nullptr;
    if (const auto known = g_wrapperOf.find(server); known != g_wrapperOf.end()) {
        server->Release();  // the wrapper holds its own reference
        known->second->AddRef();
        return known->second;
    }
    return new CCountingDispatch(server);
}
