#include "automation/CloseIfOpenElsewhere.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"

#include <windows.h>
#include <objbase.h>

namespace {

// Pause between attempts, giving a closing instance time to let go.
constexpr DWORD kRetryPauseMs = 100;

// True when another process holds the file with a sharing mode that keeps
// us from opening it for reading and writing; false when it opens or does
// not exist.
bool IsHeldElsewhere(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

void CloseInHoldingInstance(const std::wstring& path) {
    IDispatch* workbook = nullptr;
    if (FAILED(CoGetObject(path.c_str(), nullptr, IID_IDispatch, reinterpret_cast<void**>(&workbook))) || !workbook)
        return;
    const VARIANT saveChanges = MakeVariantBoolArg(false);
    DispCall(workbook, "Close", nullptr, {&saveChanges});
    workbook->Release();
}

}  // namespace

bool CloseIfOpenElsewhere(const std::wstring& path) {
    for (int attempt = 1; attempt <= kCloseElsewhereAttempts; ++attempt) {
        if (!IsHeldElsewhere(path)) return true;
        CloseInHoldingInstance(path);
        if (attempt < kCloseElsewhereAttempts) Sleep(kRetryPauseMs);
    }
    return !IsHeldElsewhere(path);
}
