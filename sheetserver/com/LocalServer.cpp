#include "LocalServer.h"

#include "ApplicationFactory.h"
#include "OpenBooks.h"
#include "ServerIds.h"
#include "ServerLifetime.h"

#include <objbase.h>

#include <algorithm>
#include <string>

namespace sheetserver {

namespace {

// The process takes activations for at least this long after registering
// its class. When two clients activate at the same moment, Wine may hand
// one the process the other started; that other client looks for a class
// object once a second and gives up with E_NOINTERFACE if the process it
// started has ended meanwhile. A process nobody came to ends after it too.
constexpr UINT kSettleTimeMs = 3'000;

// A process with no open workbook that has had no call for this long ends,
// even while a client holds its objects: a client that died never releases
// them. The value "IdleExitSeconds" (a DWORD) under the server's settings
// key changes it, so that tests need not wait minutes.
constexpr DWORD kDefaultIdleExitSeconds = 300;

ULONGLONG IdleExitMs() {
    DWORD seconds = kDefaultIdleExitSeconds;
    DWORD bytes = sizeof seconds;
    if (RegGetValueW(HKEY_CURRENT_USER, kIdentityKey, L"IdleExitSeconds", RRF_RT_REG_DWORD, nullptr, &seconds,
                     &bytes) != ERROR_SUCCESS || seconds == 0)
        seconds = kDefaultIdleExitSeconds;
    return static_cast<ULONGLONG>(seconds) * 1000;
}

// Set once the process takes no more activations: killing it then leaves
// nothing behind that would fail the next activation. Tests wait for it.
HANDLE SettledEvent() {
    static const HANDLE settled = [] {
        const std::wstring name = kSettledEventPrefix + std::to_wstring(GetCurrentProcessId());
        return CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    }();
    return settled;
}

void AnnounceSettled() {
    if (HANDLE settled = SettledEvent()) SetEvent(settled);
}

bool IsIdle(ULONGLONG idleExitMs) {
    return OpenBooks::OpenInProcess() == 0 && ServerLifetime::IdleMs() >= idleExitMs;
}

// The class object of this process, registered for as long as the process
// takes new activations.
class ClassRegistration {
public:
    HRESULT Register() {
        auto* factory = new ApplicationFactory;
        HRESULT hr = CoRegisterClassObject(kServerClsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
        factory->Release();
        return hr;
    }
    void Revoke() {
        if (cookie_) CoRevokeClassObject(cookie_);
        cookie_ = 0;
    }

private:
    DWORD cookie_ = 0;
};

// Stops taking activations once nothing holds the server. True when the
// process may end; false while a client that came in before the class was
// revoked is still being served.
bool StopWhenUnheld(ClassRegistration& registration) {
    if (ServerLifetime::IsHeld()) return false;
    registration.Revoke();
    return !ServerLifetime::IsHeld();
}

// Serves calls until nothing holds the server any more and it has settled,
// or until it has been idle too long.
void ServeUntilReleased(ClassRegistration& registration) {
    UINT_PTR settling = SetTimer(nullptr, 0, kSettleTimeMs, nullptr);
    const ULONGLONG idleExitMs = IdleExitMs();
    const UINT_PTR idleCheck =
        SetTimer(nullptr, 0, static_cast<UINT>(std::clamp<ULONGLONG>(idleExitMs / 4, 250, 10'000)), nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == WM_TIMER && msg.wParam == idleCheck) {
            if (IsIdle(idleExitMs)) break;
            continue;
        }
        if (!msg.hwnd && msg.message == ServerLifetime::kReleasedMessage) {
            if (!settling && StopWhenUnheld(registration)) break;
            continue;
        }
        if (settling && msg.message == WM_TIMER && !msg.hwnd && msg.wParam == settling) {
            KillTimer(nullptr, settling);
            settling = 0;
            // Later activations start a process of their own, as the real
            // application does. Under Wine a class registration outlives a
            // process that is killed, and every activation would fail.
            registration.Revoke();
            AnnounceSettled();
            if (StopWhenUnheld(registration)) break;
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
    SettledEvent();

    // Multiple use: clients that activate at the same moment may all be
    // served by one process, but each gets an Application (and so an
    // instance, with workbooks and Quit) of its own. A process that served
    // only one client could leave another one waiting forever under Wine.
    ClassRegistration registration;
    HRESULT hr = registration.Register();
    if (SUCCEEDED(hr)) {
        ServeUntilReleased(registration);
        registration.Revoke();
    }
    CoUninitialize();
    return SUCCEEDED(hr) ? 0 : 1;
}

}  // namespace sheetserver
