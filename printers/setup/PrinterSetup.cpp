// Makes the printers of a test machine in the current Wine prefix (or on a
// Windows test machine), through the spooler:
//
//   printer-setup.exe PPD SPOOL_FOLDER
//
// "Quorvel PostScript"            the default printer; its jobs land as
//                                 SPOOL_FOLDER\postscript\job.ps
// "Microsoft XPS Document Writer" the XPS document printer
// "PDFCreator"                    the PDF printer; its driver leaves each job
//                                 as a PDF in SPOOL_FOLDER\pdfcreator, where
//                                 the PDF printer's program picks it up
//
// All three use the built-in PostScript driver with the given PPD. Printers
// that exist already are left alone, so running it twice changes nothing.
// Exit code 0 on success; a failure says which step failed on stderr.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kDriverName[] = L"Quorvel PostScript";
constexpr wchar_t kPostScriptDriver[] = L"wineps.drv";

struct PrinterPlan {
    const wchar_t* name;
    const wchar_t* portFolder;  // below the spool folder
};

constexpr PrinterPlan kPrinters[] = {
    {L"Quorvel PostScript", L"postscript"},
    {L"Microsoft XPS Document Writer", L"xps"},
    {L"PDFCreator", L"pdfcreator"},
};

int Fail(const wchar_t* step, const std::wstring& what) {
    std::fwprintf(stderr, L"printer-setup: %ls %ls failed (error %lu)\n", step, what.c_str(), GetLastError());
    return 1;
}

bool PrinterExists(const wchar_t* name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr)) return false;
    ClosePrinter(printer);
    return true;
}

bool AddDriver(const std::wstring& ppd) {
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(kDriverName);
    driver.pDriverPath = const_cast<wchar_t*>(kPostScriptDriver);
    driver.pConfigFile = const_cast<wchar_t*>(kPostScriptDriver);
    driver.pDataFile = const_cast<wchar_t*>(ppd.c_str());
    return AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY) ||
           GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

bool AddOnePrinter(const PrinterPlan& plan, const std::wstring& spool) {
    const std::wstring folder = spool + L"\\" + plan.portFolder;
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring port = folder + L"\\job.ps";
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(plan.name);
    info.pPortName = port.data();
    info.pDriverName = const_cast<wchar_t*>(kDriverName);
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer) return false;
    ClosePrinter(printer);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: printer-setup.exe PPD SPOOL_FOLDER\n");
        return 2;
    }
    const std::wstring ppd = argv[1], spool = argv[2];
    CreateDirectoryW(spool.c_str(), nullptr);
    if (!AddDriver(ppd)) return Fail(L"adding the driver with", ppd);
    for (const PrinterPlan& plan : kPrinters)
        if (!PrinterExists(plan.name) && !AddOnePrinter(plan, spool)) return Fail(L"adding the printer", plan.name);
    if (!SetDefaultPrinterW(kPrinters[0].name)) return Fail(L"making the default printer", kPrinters[0].name);
    return 0;
}
