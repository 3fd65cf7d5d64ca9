/*
 * Wraps the PDF printer program's automation object. The constructor looks up its ProgID and
 * creates it in a separate process. Each method then sends one method call or property put through
 * IDispatch and returns whether it succeeded.
 */
#include "operations/PdfPrinterControl.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace {

constexpr wchar_t kProgId[] = L"PDFCreator.clsPDFCreator";

}  // namespace

// creationError_ keeps whichever HRESULT failed, the ProgID lookup or the creation, so that the
// caller can show it. printer_ stays null on either failure, which makes IsValid false.
CPdfPrinterControl::CPdfPrinterControl() {
    CLSID clsid;
    creationError_ = CLSIDFromProgID(kProgId, &clsid);
    if (FAILED(creationError_)) return;
    creationError_ = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&printer_));
    if (FAILED(creationError_)) printer_ = nullptr;
}

// Releases the single reference taken by CoCreateInstance.
CPdfPrinterControl::~CPdfPrinterControl() {
    if (printer_) printer_->Release();
}

bool CPdfPrinterControl::Start(const std::wstring& arguments) {
    CVariant argumentsArg(TextToVariant(arguments.c_str()));
    return DispCall(printer_, "cStart", nullptr, {&argumentsArg});
}

bool CPdfPrinterControl::Visible(bool visible) {
    const VARIANT value = MakeVariantBoolArg(visible);
    return DispPut(printer_, "cVisible", {&value});
}

bool CPdfPrinterControl::WindowState(int state) {
    const VARIANT value = MakeLongArg(state);
    return DispPut(printer_, "cWindowState", {&value});
}

bool CPdfPrinterControl::PrinterStop(bool stop) {
    const VARIANT value = MakeVariantBoolArg(stop);
    return DispPut(printer_, "cPrinterStop", {&value});
}

// Both overloads put the property cOption with the option name first and the value last; the int
// goes as a long.
bool CPdfPrinterControl::Option(const wchar_t* name, int value) {
    CVariant nameArg(TextToVariant(name));
    const VARIANT valueArg = MakeLongArg(value);
    return DispPut(printer_, "cOption", {&nameArg, &valueArg});
}

bool CPdfPrinterControl::Option(const wchar_t* name, const std::wstring& value) {
    CVariant nameArg(TextToVariant(name));
    CVariant valueArg(TextToVariant(value.c_str()));
    return DispPut(printer_, "cOption", {&nameArg, &valueArg});
}
