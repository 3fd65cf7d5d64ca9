// Remote control of the PDF printer's program through its automation object
// ("PDFCreator.clsPDFCreator"): hold its jobs, tell it where to save them,
// release them.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

class CPdfPrinterControl {
public:
    // Starts (or reaches) the program as a local server; IsValid tells
    // whether that worked. Every call on an invalid object fails.
    CPdfPrinterControl();
    ~CPdfPrinterControl();

    CPdfPrinterControl(const CPdfPrinterControl&) = delete;
    CPdfPrinterControl& operator=(const CPdfPrinterControl&) = delete;

    bool IsValid() const { return printer_ != nullptr; }
    // The COM error of the creation, for the error text.
    HRESULT CreationError() const { return creationError_; }

    bool Start(const std::wstring& arguments);
    bool Visible(bool visible);
    bool WindowState(int state);
    // True holds every new job; false lets the held jobs be processed.
    bool PrinterStop(bool stop);
    bool Option(const wchar_t* name, int value);
    bool Option(const wchar_t* name, const std::wstring& value);

private:
    IDispatch* printer_ = nullptr;
    HRESULT creationError_ = S_OK;
};
