/*
 * Saves a window's on-screen rectangle as a 24-bit bitmap file when QUORVEL_SCREENSHOT_DIR is set:
 * the pixels are copied from the screen into a DIB section, then its file header, info header and
 * rows are written.
 */
#include "WindowPicture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

void SavePicture(HWND window, const std::wstring& name) {
    const wchar_t* folder = _wgetenv(L"QUORVEL_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    // Redrawing first makes the copy show the window's current state, children included.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height makes a top-down bitmap, so rows are stored in screen order.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // Pending drawing is flushed before the DIB bits are read.
    GdiFlush();
    // Rows are padded to a multiple of four bytes: a width of 101 gives 303 bytes per row, stored
    // as 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(height);
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // bfType holds the BMP file signature; the pixel data follows both headers.
    BITMAPFILEHEADER file{0x4D42, kHeaders + size, 0, 0, kHeaders};
    std::ofstream out(std::filesystem::path(std::wstring(folder) + L"\\" + name + L".bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), size);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
