/*
 * Prints laid-out pages through the Windows spooler as one job. It reads the printer's settings,
 * sets the first page's paper and orientation, and creates a device context from them. It then
 * draws each page's gridlines and shaped text spans in device units. Two small RAII holders delete
 * the device context and each pen or font on every return path. When a page's paper or orientation
 * differs from the page before, the context is reset between pages and the point-to-device scale
 * is read again.
 */
#include "GdiPrinter.h"

#include <windows.h>
#include <winspool.h>

#include <cmath>
#include <vector>

namespace sheet::render {

namespace {

// The family each face of the font set registers with GDI, by face index.
const wchar_t* FamilyOf(int face) {
    // Faces 0–3 and 12 share one family, 4–7 and 8–11 each get their own, and every index from 13
    // up falls to the last one.
    if (face >= 13) return L"WenQuanYi Micro Hei";
    if (face >= 12) return L"DejaVu Sans";
    if (face >= 8) return L"DejaVu Sans Mono";
    if (face >= 4) return L"DejaVu Serif";
    return L"DejaVu Sans";
}

// Owns one printer device context and deletes it when the holder goes out of scope, so each early
// return in PrintPagesWithGdi releases it.
class DeviceContext {
public:
    explicit DeviceContext(HDC dc) : dc_(dc) {}
    ~DeviceContext() {
        if (dc_) DeleteDC(dc_);
    }
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

class GdiObject {
public:
    // The previous object is captured at construction so the destructor can put it back before
    // deleting ours; GDI must not delete an object while it is still selected into a context.
    GdiObject(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
    ~GdiObject() {
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
};

// Points from the paper's corner to device units from the printable area's.
struct DeviceScale {
    // Device units per point on each axis, and the physical offset of the printable area in device
    // units.
    double x = 1, y = 1;
    int offsetX = 0, offsetY = 0;
    // For example, at 600 dpi x is 600/72, so 72 points becomes 600 device units; with an offset
    // of 100 it lands at 500 from the printable corner.
    int X(double points) const { return static_cast<int>(std::lround(points * x)) - offsetX; }
    int Y(double points) const { return static_cast<int>(std::lround(points * y)) - offsetY; }
};

void DrawPage(HDC dc, const DeviceScale& scale, const PageDrawing& page, const FontSet& fonts) {
    if (!page.lines.empty()) {
        // Half a point wide, truncated and never below one device unit; at 600 dpi that is 4
        // units.
        GdiObject pen(dc, CreatePen(PS_SOLID, std::max(1, static_cast<int>(0.5 * scale.x)), RGB(191, 191, 191)));
        for (const LineItem& line : page.lines) {
            MoveToEx(dc, scale.X(line.x1), scale.Y(line.y1), nullptr);
            LineTo(dc, scale.X(line.x2), scale.Y(line.y2));
        }
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    for (const TextItem& item : page.texts) {
        double x = item.x;
        // Shape splits the text into spans, each drawn in one face. Each span starts where the
        // previous one's width ended, so x is advanced in points after every span.
        for (const FontSpan& span : fonts.Shape(item.text, item.font)) {
            LOGFONTW font{};
            // A negative height asks GDI for this character height rather than the cell height, so
            // the em size matches the point size scaled to the device.
            font.lfHeight = -static_cast<LONG>(std::lround(item.font.size * scale.y));
            font.lfWeight = item.font.bold ? FW_BOLD : FW_NORMAL;
            font.lfItalic = item.font.italic;
            font.lfCharSet = DEFAULT_CHARSET;
            lstrcpynW(font.lfFaceName, FamilyOf(span.face), LF_FACESIZE);
            // Scoped to this span: the font is selected for the one ExtTextOutW call and then
            // deselected and deleted before the next span.
            GdiObject selected(dc, CreateFontIndirectW(&font));
            const std::wstring text = ToUtf16(span.characters);
            ExtTextOutW(dc, scale.X(x), scale.Y(item.baseline), 0, nullptr, text.c_str(),
                        static_cast<UINT>(text.size()), nullptr);
            x += span.width;
        }
    }
}

// The printer's settings with the page's paper and orientation; empty when
// the printer cannot say what its settings are.
std::vector<BYTE> SettingsFor(const std::wstring& printer, const PageDrawing& page) {
    HANDLE handle = nullptr;
    std::vector<BYTE> settings;
    if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &handle, nullptr)) return settings;
    wchar_t* name = const_cast<wchar_t*>(printer.c_str());
    // Called with no buffers, this returns the size the printer's full settings need,
    // driver-private part included, so the vector is sized to it rather than to sizeof(DEVMODEW).
    const LONG size = DocumentPropertiesW(nullptr, handle, name, nullptr, nullptr, 0);
    if (size > 0) {
        settings.resize(static_cast<size_t>(size));
        auto* mode = reinterpret_cast<DEVMODEW*>(settings.data());
        if (DocumentPropertiesW(nullptr, handle, name, mode, nullptr, DM_OUT_BUFFER) == IDOK) {
            mode->dmPaperSize = static_cast<short>(page.paperSize);
            mode->dmOrientation = page.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            // The driver only applies the fields flagged in dmFields, so both changes must be
            // flagged here.
            mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        } else {
            // An empty vector means no settings: ModeOf then yields null, and CreateDCW or the
            // reset falls back to the printer's own defaults.
            settings.clear();
        }
    }
    // Reached on every path once the printer opened, so the handle is always closed.
    ClosePrinter(handle);
    return settings;
}

const DEVMODEW* ModeOf(const std::vector<BYTE>& settings) {
    return settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data());
}

DeviceScale ScaleOf(HDC dc) {
    DeviceScale scale;
    // Converts points (1/72 inch) to device units using the device's resolution, which may differ
    // per axis.
    scale.x = GetDeviceCaps(dc, LOGPIXELSX) / 72.0;
    scale.y = GetDeviceCaps(dc, LOGPIXELSY) / 72.0;
    // Device coordinates start at the printable area's corner, while layout coordinates start at
    // the paper's corner, hence the offsets.
    scale.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    scale.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    return scale;
}

std::wstring LastErrorText(const wchar_t* what) { return std::wstring(what) + L" (error " + std::to_wstring(GetLastError()) + L")"; }

}  // namespace

bool PrintPagesWithGdi(const std::wstring& printer, const std::wstring& documentName,
                       const std::wstring& outputFile, const std::vector<PageDrawing>& pages, const FontSet& fonts,
                       std::wstring& error) {
    if (pages.empty()) {
        error = L"There is no page to print.";
        return false;
    }
    // The job starts with the first page's paper and orientation; later pages only reset the
    // context when they differ from their predecessor.
    std::vector<BYTE> settings = SettingsFor(printer, pages.front());
    DeviceContext dc(CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, ModeOf(settings)));
    if (!dc.Get()) {
        error = LastErrorText((L"The printer '" + printer + L"' cannot be opened").c_str());
        return false;
    }
    DeviceScale scale = ScaleOf(dc.Get());

    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = documentName.c_str();
    // A non-empty output file sends the spooled job to that file instead of the printer's port.
    info.lpszOutput = outputFile.empty() ? nullptr : outputFile.c_str();
    if (StartDocW(dc.Get(), &info) <= 0) {
        error = LastErrorText((L"The printer '" + printer + L"' refused the print job").c_str());
        return false;
    }
    for (const PageDrawing& page : pages) {
        // Sheets of one job may use different paper or orientation.
        if (&page != &pages.front() &&
            (page.paperSize != (&page - 1)->paperSize || page.landscape != (&page - 1)->landscape)) {
            settings = SettingsFor(printer, page);
            // ResetDCW is only allowed between pages, which is where this runs. Resolution and
            // offset may change with the new paper, so the scale is read again. If the reset
            // fails, the page is drawn with the previous settings.
            if (ModeOf(settings) && ResetDCW(dc.Get(), ModeOf(settings))) scale = ScaleOf(dc.Get());
        }
        if (StartPage(dc.Get()) <= 0) {
            // Cancels the job already started, so the spooler holds no partial document.
            AbortDoc(dc.Get());
            error = LastErrorText((L"The printer '" + printer + L"' refused a page").c_str());
            return false;
        }
        DrawPage(dc.Get(), scale, page, fonts);
        EndPage(dc.Get());
    }
    if (EndDoc(dc.Get()) <= 0) {
        error = LastErrorText((L"The print job on '" + printer + L"' could not be finished").c_str());
        return false;
    }
    return true;
}

}  // namespace sheet::render
