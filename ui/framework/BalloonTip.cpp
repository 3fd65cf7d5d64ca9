/*
 * Creates a topmost balloon tip owned by the owner window. It registers the tool window by its
 * handle with TTF_SUBCLASS, so the tip watches the tool's mouse messages itself. It then applies
 * an optional wrap width and activates the tip.
 */
#include "ui/framework/BalloonTip.h"

#include <commctrl.h>

HWND CreateBalloonTip(HWND owner, HWND tool, const std::wstring& text, int maxWidth) {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE)), nullptr);
    if (!tip) return nullptr;
    std::wstring copy = text;  // the tip keeps its own copy
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    // A local copy is needed because lpszText takes a non-const pointer.
    info.lpszText = copy.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    if (maxWidth > 0) SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    return tip;
}
