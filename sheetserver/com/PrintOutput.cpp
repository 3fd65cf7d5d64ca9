/*
 * Turns a workbook, or one of its sheets, into laid-out pages and sends them to a PDF or XPS file,
 * to a PDF printer's job folder, or to a printer through GDI. Each entry point reads its arguments
 * by position, checks them and lays out the requested pages before writing anything. Every failure
 * becomes a CallFailure carrying a message for the client.
 */
#include "PrintOutput.h"

#include <windows.h>
#include <winspool.h>

#include "DispatchError.h"
#include "FileNames.h"
#include "Invocation.h"

#include "formats/xlsx/FileAccess.h"
#include "render/PageLayout.h"
#include "render/gdi/GdiPrinter.h"
#include "render/pdf/PdfWriter.h"
#include "render/xps/XpsWriter.h"

namespace sheetserver {

namespace {

using sheet::render::FontSet;
using sheet::render::PageDrawing;

// Printing to a printer of exactly this name writes an XPS file instead.
constexpr wchar_t kXpsPrinter[] = L"Microsoft XPS Document Writer";
constexpr wchar_t kPdfPrinterMark[] = L"PDFCREATOR";
constexpr int32_t kLastPage = 32767;

// The page range From..To of PrintOut and ExportAsFixedFormat.
struct PageRange {
    int32_t from = 1;
    int32_t to = kLastPage;
};

PageRange RangeFrom(const Argument& from, const Argument& to) {
    // Missing bounds default to 1 and kLastPage, so no arguments means every page, and LayOut cuts
    // kLastPage down to the real count. From 3 To 2, or From 0, is refused.
    PageRange range{from.Long(1), to.Long(kLastPage)};
    if (range.from < 1 || range.to < range.from) throw CallFailure(L"The page range From..To is not valid.");
    return range;
}

FontSet& Fonts() {
    FontSet& fonts = FontSet::Shared();
    // This check runs on every call, so a font set that is not usable stops the call before any
    // output is made.
    if (!fonts.IsUsable())
        throw CallFailure(L"No font to print with: DejaVuSans.ttf is missing from the Windows font folder.");
    return fonts;
}

// The pages of the workbook's worksheets (or of the one sheet) in the range.
std::vector<PageDrawing> LayOut(const OpenBook& book, const sheet::Sheet* onlySheet, PageRange range) {
    sheet::render::LayoutRequest request;
    request.book = &book.model;
    if (onlySheet) {
        request.sheets.push_back(onlySheet);
    } else {
        // Without a single sheet, only visible worksheets are laid out, in workbook order. A sheet
        // given as onlySheet is laid out whatever its kind or visibility.
        for (const auto& sheet : book.model.sheets)
            if (sheet->kind == sheet::Sheet::Kind::Worksheet && sheet->visible) request.sheets.push_back(sheet.get());
    }
    std::vector<PageDrawing> pages = sheet::render::LayOutPages(request, Fonts());
    if (pages.empty())
        throw CallFailure(L"'" + book.Name() + L"' has nothing to print: " +
                          (onlySheet ? L"the sheet '" + onlySheet->name + L"' is empty." : L"every sheet is empty."));
    // From counts from 1. With five pages, From 3 To 4 gives first 2 and last 4 and keeps pages 3
    // and 4; To 99 is cut to 5, while From 6 fails.
    const size_t first = static_cast<size_t>(range.from - 1);
    if (first >= pages.size())
        throw CallFailure(L"'" + book.Name() + L"' has " + std::to_wstring(pages.size()) + L" pages; page " +
                          std::to_wstring(range.from) + L" does not exist.");
    const size_t last = std::min(pages.size(), static_cast<size_t>(range.to));
    return {std::make_move_iterator(pages.begin() + first), std::make_move_iterator(pages.begin() + last)};
}

sheet::render::PdfInfo InfoOf(const OpenBook& book) {
    const auto& properties = book.model.properties.builtin;
    auto value = [&](const wchar_t* name) {
        auto found = properties.find(name);
        return found == properties.end() ? std::wstring() : found->second;
    };
    // A built-in property that is absent comes out as an empty string; the last field is fixed
    // text.
    return {value(L"Title"), value(L"Author"), value(L"Subject"), value(L"Keywords"), L"Quorvel sheet server"};
}

void WriteOutputFile(const std::wstring& path, std::string_view bytes) {
    std::wstring error;
    if (!sheet::xlsx::ReplaceFile(path, bytes, error)) throw CallFailure(L"'" + path + L"' could not be written: " + error);
}

void WritePdfFile(const std::wstring& path, const std::vector<PageDrawing>& pages, const sheet::render::PdfInfo& info) {
    const std::vector<uint8_t> pdf = sheet::render::WritePdf(pages, Fonts(), info);
    WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
}

void WriteXpsFile(const std::wstring& path, const std::vector<PageDrawing>& pages) {
    std::string package;
    std::wstring error;
    if (!sheet::render::WriteXps(pages, Fonts(), package, error))
        throw CallFailure(L"'" + path + L"' could not be made: " + error);
    WriteOutputFile(path, package);
}

std::wstring DefaultPrinter() {
    wchar_t name[256];
    DWORD size = ARRAYSIZE(name);
    if (!GetDefaultPrinterW(name, &size)) throw CallFailure(L"No printer is installed as the default printer.");
    return name;
}

std::wstring PortOf(const std::wstring& printer) {
    HANDLE handle = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &handle, nullptr)) return {};
    DWORD needed = 0;
    // The first call only asks for the size of the PRINTER_INFO_2 record. When that size is zero
    // or the second call fails, the port stays empty; the port also stays empty when the printer
    // cannot be opened.
    GetPrinterW(handle, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    std::wstring port;
    if (needed && GetPrinterW(handle, 2, buffer.data(), needed, &needed)) {
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        if (info->pPortName) port = info->pPortName;
    }
    ClosePrinter(handle);
    return port;
}

bool IsPdfPrinter(std::wstring name) {
    // The name is taken by value, so upper-casing it leaves the caller's string alone and makes
    // the match ignore case.
    for (wchar_t& c : name) c = static_cast<wchar_t>(towupper(c));
    return name.find(kPdfPrinterMark) != std::wstring::npos;
}

// A PDF printer's driver turns each job into a PDF in the folder of its
// port, where the printer's program picks it up.
void QueuePdfPrinterJob(const std::wstring& printer, const std::vector<PageDrawing>& pages,
                        const sheet::render::PdfInfo& info) {
    const std::wstring port = PortOf(printer);
    // The port is read as a path whose folder receives the jobs: for C:\Jobs\out the job is
    // written to C:\Jobs\job-<pid>-<ticks>.pdf. A port with no backslash fails.
    const size_t slash = port.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        throw CallFailure(L"The PDF printer '" + printer + L"' has no job folder for its port '" + port + L"'.");
    const std::wstring job = port.substr(0, slash + 1) + L"job-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount64()) + L".pdf";
    WritePdfFile(job, pages, info);
}

}  // namespace

void ExportAsFixedFormat(Invocation& call, OpenBook& book, const sheet::Sheet* onlySheet) {
    // Arguments are read by position: Type 0, file name 1, the document-properties flag 3, From 5
    // and To 6.
    const int32_t type = call.Arg(0).Long();
    if (type != static_cast<int32_t>(FixedFormat::Pdf) && type != static_cast<int32_t>(FixedFormat::Xps))
        throw CallFailure(L"ExportAsFixedFormat Type must be 0 (PDF) or 1 (XPS).");
    if (call.Arg(1).IsMissing()) throw CallFailure(L"ExportAsFixedFormat needs a file name.");
    std::wstring path = FullPath(call.Arg(1).String());
    const bool pdf = type == static_cast<int32_t>(FixedFormat::Pdf);
    // An extension is added only when the name has none: report becomes report.pdf for PDF, while
    // report.txt stays as given.
    if (LowerExtension(path).empty()) path += pdf ? L".pdf" : L".xps";
    const bool withProperties = call.Arg(3).Bool(true);
    const std::vector<PageDrawing> pages = LayOut(book, onlySheet, RangeFrom(call.Arg(5), call.Arg(6)));
    if (pdf) WritePdfFile(path, pages, withProperties ? InfoOf(book) : sheet::render::PdfInfo{});
    else WriteXpsFile(path, pages);
}

void PrintOut(Invocation& call, OpenBook& book, const sheet::Sheet* onlySheet) {
    const PageRange range = RangeFrom(call.Arg(0), call.Arg(1));
    // Positions used are From 0, To 1, copies 2, printer name 4, PrintToFile 5 and file name 7.
    const int32_t copies = call.Arg(2).Long(1);
    if (copies < 1) throw CallFailure(L"PrintOut needs at least one copy.");
    std::wstring printer = call.Arg(4).String(L"");
    // A missing or empty printer name means the default printer; DefaultPrinter throws when none
    // is set.
    if (printer.empty()) printer = DefaultPrinter();
    const bool toFile = call.Arg(5).Bool(false);
    const std::wstring file = toFile && !call.Arg(7).IsMissing() ? FullPath(call.Arg(7).String()) : std::wstring();
    // No dialog can be shown to ask for a name, so PrintToFile without a file name fails.
    if (toFile && file.empty()) throw CallFailure(L"PrintOut to a file needs PrToFileName: nobody can be asked.");

    // The pages are laid out before any printer branch is chosen, so an empty workbook or a From
    // past the last page fails before anything is written.
    const std::vector<PageDrawing> pages = LayOut(book, onlySheet, range);
    if (printer == kXpsPrinter) {
        if (file.empty())
            throw CallFailure(L"The XPS printer writes files: PrintOut needs PrintToFile and PrToFileName.");
        WriteXpsFile(file, pages);
        return;
    }
    if (IsPdfPrinter(printer)) {
        // Without a file name the PDF goes to the printer's job folder; with one it is written
        // straight to that file.
        if (file.empty()) QueuePdfPrinterJob(printer, pages, InfoOf(book));
        else WritePdfFile(file, pages, InfoOf(book));
        return;
    }
    // Each copy is a separate PrintPagesWithGdi call. file is passed through and stays empty
    // unless printing to a file.
    for (int32_t copy = 0; copy < copies; ++copy) {
        std::wstring error;
        if (!sheet::render::PrintPagesWithGdi(printer, book.Name(), file, pages, Fonts(), error))
            throw CallFailure(error);
    }
}

void SaveAsPdf(OpenBook& book, const std::wstring& path, const sheet::Sheet* onlySheet) {
    // The default range of 1 to kLastPage writes every page, and the document properties are
    // always included.
    WritePdfFile(path, LayOut(book, onlySheet, {}), InfoOf(book));
}

std::wstring ActivePrinterText() {
    const std::wstring printer = DefaultPrinter();
    const std::wstring port = PortOf(printer);
    return port.empty() ? printer : printer + L" on " + port;
}

}  // namespace sheetserver
