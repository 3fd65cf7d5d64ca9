#include "LocalServer.h"

#include "ApplicationFactory.h"
#include "ServerIds.h"
#include "ServerLifetime.h"

#include <objbase.h>

namespace sheetserver {

namespace {

// COM gives up on a server that takes too long to register its class; the
// process it started then waits for an activation that never comes.
constexpr UINT kUnclaimedLifetimeMs = 60'000;

void ServeUntilReleased() {
    UINT_PTR unclaimed = SetTimer(nullptr, 0, kUnclaimedLifetimeMs, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == unclaimed) {
            KillTimer(nullptr, unclaimed);
            if (!ServerLifetime::WasUsed()) break;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

int RunLocalServer() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    ServerLifetime::EndLoopOf(GetCurrentThreadId());

    // Single use: every activation starts a process of its own, so that each
    // client has an instance to itself and Quit ends only that one.
    auto* factory = new ApplicationFactory;
    DWORD cookie = 0;
    HRESULT hr = CoRegisterClassObject(kServerClsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie);
    factory->Release();
    if (SUCCEEDED(hr)) {
        ServeUntilReleased();
        CoRevokeClassObject(cookie);
    }
    CoUninitialize();
    return SUCCEEDED(hr) ? 0 : 1;
}

}  // namespace sheetserver
