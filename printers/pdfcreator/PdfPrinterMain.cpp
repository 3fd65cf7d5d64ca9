// The substitute PDF printer program: registers or removes its automation
// class for the current user, or serves it when COM starts the program.
//
//   pdfcreator.exe /RegServer     register "PDFCreator.clsPDFCreator"
//   pdfcreator.exe /UnregServer   remove it again
//   pdfcreator.exe -Embedding     started by COM
#include <windows.h>

#include <new>
#include <string>

#include "PdfPrinterObject.h"
#include "com/ProgramPath.h"
#include "com/Registration.h"
#include "com/LocalServer.h"
#include "com/ServerLifetime.h"

namespace {

// The class ID the factory is registered under while the server runs.
constexpr CLSID kClsid = {0x3a9c6f21, 0x5b7e, 0x4d0c, {0x9e, 0x61, 0x2f, 0x84, 0xc3, 0x1d, 0x7a, 0x55}};
// The second string is kClsid in text form. Registration and RunLocalServer must name the same
// class, or COM cannot reach the running factory.
constexpr sheetserver::ServerClassIds kIds{L"PDFCreator.clsPDFCreator", L"{3A9C6F21-5B7E-4D0C-9E61-2F84C31D7A55}",
                                           L"Quorvel substitute PDF printer"};

// Creates a new PdfPrinterObject for every CreateInstance request; its only state is its reference
// count.
class PdfPrinterFactory final : public IClassFactory {
public:
    // Answers only IUnknown and IClassFactory, and adds a reference for the pointer it hands out,
    // as COM requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = riid == IID_IUnknown || riid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Aggregation is refused, so outer must be null.
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            // MakeObject can throw std::bad_alloc; it is turned into E_OUTOFMEMORY so that no
            // exception crosses the COM boundary.
            return sheetserver::MakeObject<pdfprinter::PdfPrinterObject>()->QueryInterface(riid, object);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }
    // Each lock acquires one count in ServerLifetime and each unlock releases one.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) sheetserver::ServerLifetime::Acquire();
        else sheetserver::ServerLifetime::Release();
        return S_OK;
    }

private:
    // Starts at one for the reference wWinMain holds; wWinMain's Release after RunLocalServer
    // returns drops it.
    ULONG refs_ = 1;
};

// True when name appears right after "/" or "-" anywhere in the command line, for example
// "-Embedding" for Embedding. A null command line counts as empty.
bool HasSwitch(const wchar_t* commandLine, const wchar_t* name) {
    const std::wstring line = commandLine ? commandLine : L"";
    for (const wchar_t* prefix : {L"/", L"-"}) {
        const std::wstring word = prefix + std::wstring(name);
        for (size_t at = 0; (at = line.find(word, at)) != std::wstring::npos; ++at)
            if (CompareStringOrdinal(line.c_str() + at, static_cast<int>(word.size()), word.c_str(), -1, TRUE) ==
                CSTR_EQUAL)
                return true;
    }
    return false;
}

}  // namespace

// The switches are tested in this order, so a line carrying both /RegServer and -Embedding only
// registers.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    if (HasSwitch(commandLine, L"RegServer")) {
        const std::wstring path = sheetserver::ProgramPath();
        // Exit code 0 on success; 1 when the program's path is empty or registration fails.
        return !path.empty() && SUCCEEDED(sheetserver::RegisterServerClass(kIds, path)) ? 0 : 1;
    }
    if (HasSwitch(commandLine, L"UnregServer")) return SUCCEEDED(sheetserver::UnregisterServerClass(kIds)) ? 0 : 1;
    if (HasSwitch(commandLine, L"Embedding")) {
        auto* factory = new PdfPrinterFactory;
        const int code = sheetserver::RunLocalServer(factory, kClsid);
        factory->Release();
        return code;
    }
    // With no known switch the program exits with code 2 and does nothing.
    return 2;
}
