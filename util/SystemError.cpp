/*
 * Asks the system to allocate and fill the message, copies it, frees it with LocalFree, then
 * appends the code.
 */
#include "util/SystemError.h"

#include "util/Text.h"

std::wstring SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    if (buffer) LocalFree(buffer);
    TrimChars(text, L" \r\n");
    // Eight zero-padded upper-case hex digits: 5 gives "(0x00000005)".
    const std::wstring code = FormatText(L"(0x%08lX)", static_cast<unsigned long>(error));
    return text.empty() ? code : text + L" " + code;
}
