// bench_dispatch: what a late-bound property get on the spreadsheet server
// costs. Times the first activation (a server process that is not running
// yet), Invoke alone with the DISPID looked up once, and GetIDsOfNames +
// Invoke, the pair Quorvel sends for every call.
//
//   bench_dispatch [calls]     calls per measurement, default 2000
#include "Clock.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Each activation starts a server process and quits it again, so a small count keeps this part
// short while still giving a median.
constexpr int kActivations = 3;
// These calls are timed into a vector that is never reported, so the first calls on a fresh server
// stay out of the figures.
constexpr int kWarmUpCalls = 50;


// All figures are in milliseconds: the mean is the arithmetic mean, and the others are picked from
// the sorted samples.
struct Summary {
    double mean, median, p95, fastest;
};

// Takes the samples by value so it can sort them. The median is the element at size/2 and the 95th
// percentile the one at size*95/100: for 2000 samples these are indexes 1000 and 1900, for 3
// samples indexes 1 and 2. It is never given an empty vector, since calls is at least 1 and
// kActivations is 3.
Summary Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    double total = 0;
    for (double sample : samples) total += sample;
    return {total / samples.size(), samples[samples.size() / 2], samples[samples.size() * 95 / 100], samples[0]};
}

// Times each call of a function; false from it stops the run.
bool TimeCalls(int calls, const std::function<bool()>& call, std::vector<double>& samples) {
    // Each sample times one call alone; after a failure the samples taken so far stay in the
    // vector, but the caller reports none of them.
    for (int i = 0; i < calls; ++i) {
        double start = NowMs();
        if (!call()) return false;
        samples.push_back(NowMs() - start);
    }
    return true;
}

void Report(const char* what, const std::vector<double>& samples) {
    Summary s = Summarise(samples);
    std::printf("  %-24s mean %.3f ms  median %.3f ms  95%% %.3f ms  fastest %.3f ms\n", what, s.mean, s.median,
                s.p95, s.fastest);
}

// The HRESULT is dropped, so failure shows only as the pointer staying null.
IDispatch* Activate(const CLSID& clsid) {
    IDispatch* application = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&application));
    return application;
}

// Looks Quit up by name and releases the reference even when the look-up fails, so each activation
// leaves no reference behind.
void Quit(IDispatch* application) {
    LPOLESTR name = const_cast<LPOLESTR>(L"Quit");
    DISPID id;
    DISPPARAMS none{};
    if (SUCCEEDED(application->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
        application->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    application->Release();
}

// Invoke alone, with a DISPID found earlier; clearing the result frees the returned value and is
// part of each timed call.
bool GetVersion(IDispatch* application, DISPID id) {
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = application->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                                     nullptr, nullptr);
    VariantClear(&result);
    return SUCCEEDED(hr);
}

// The look-up and invoke pair sent for every call; a failed look-up returns false before any
// invoke.
bool LookUpAndGetVersion(IDispatch* application) {
    LPOLESTR name = const_cast<LPOLESTR>(L"Version");
    DISPID id;
    return SUCCEEDED(application->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) &&
           GetVersion(application, id);
}

}  // namespace

int main(int argc, char** argv) {
    // Zero, negative or non-numeric arguments fall back to 2000, because atoi yields 0 for text.
    int calls = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (calls < 1) calls = 2000;
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"Excel.Application", &clsid))) {
        std::printf("Excel.Application is not registered\n");
        return 1;
    }

    // Every activation starts a process of its own, so each one is a first.
    std::printf("First activation (CoCreateInstance, no server running), %d times:\n", kActivations);
    std::vector<double> activations;
    for (int i = 0; i < kActivations; ++i) {
        double start = NowMs();
        IDispatch* application = Activate(clsid);
        activations.push_back(NowMs() - start);
        if (!application) {
            std::printf("activation failed\n");
            return 1;
        }
        Quit(application);
    }
    Report("CoCreateInstance", activations);

    // A single server serves all three call series, and it is started only after the activation
    // loop has quit its own servers.
    IDispatch* application = Activate(clsid);
    if (!application) return 1;
    LPOLESTR name = const_cast<LPOLESTR>(L"Version");
    DISPID version;
    // The DISPID is looked up once here and reused by the warm-up and the Invoke-only series.
    if (FAILED(application->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &version))) return 1;
    std::vector<double> warmUp, invokeOnly, lookUpAndInvoke;
    // The && chain runs the series in order and stops at the first one that fails.
    bool ok = TimeCalls(kWarmUpCalls, [&] { return GetVersion(application, version); }, warmUp) &&
              TimeCalls(calls, [&] { return GetVersion(application, version); }, invokeOnly) &&
              TimeCalls(calls, [&] { return LookUpAndGetVersion(application); }, lookUpAndInvoke);
    // The server is quit before success is checked, so a failed series still ends its process.
    Quit(application);
    if (!ok) {
        std::printf("a call failed\n");
        return 1;
    }
    std::printf("Property get \"Version\" on a running server, %d calls each:\n", calls);
    Report("Invoke", invokeOnly);
    Report("GetIDsOfNames + Invoke", lookUpAndInvoke);
    CoUninitialize();
    return 0;
}
