/*
 * Drives one application instance through automation. Both constructors end in FetchWorkbooks,
 * which names the automation class and caches the Workbooks collection; Add, Open and both
 * OpenText calls go through that cached collection. Open and ActiveWorkbook reuse a wrapper
 * already registered for the same workbook. The destructor releases cached collections and child
 * wrappers before detaching the instance, and undoes COM initialisation only when this object's
 * own call succeeded.
 */
#include "automation/VexApplication.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/ExcelPresence.h"
#include "automation/Variant.h"
#include "automation/VariantText.h"
#include "automation/VexAccessor.h"
#include "automation/VexBook.h"

#include <objbase.h>

#include <cwchar>

CVexApplication::CVexApplication() : CVexObject(nullptr, nullptr) {
    // Only a successful initialisation is undone: a thread already in another
    // apartment can use the instance but must not lose its own COM.
    comInitialized_ = SUCCEEDED(CoInitialize(nullptr));
    // On any failure Start returns before Attach, so no instance is held and no workbook
    // collection is fetched.
    Start();
}

// The reference goes to the base class; comInitialized_ stays false, so the destructor leaves COM
// as it found it.
CVexApplication::CVexApplication(IDispatch* application) : CVexObject(nullptr, application) { FetchWorkbooks(); }

// The automation class is named even for an invalid object; the Workbooks collection is fetched
// only when there is an instance.
void CVexApplication::FetchWorkbooks() {
    SetAutomationClass("Application");
    if (IsValid()) workbooks_.Reset(GetObjectProperty("Workbooks"), this, "Workbooks");
}

void CVexApplication::Start() {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(kExcelProgId, &clsid))) return;
    IDispatch* application = nullptr;
    // A local server: the instance runs in its own process, not inside this one.
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&application))))
        return;
    Attach(application);
    FetchWorkbooks();
}

CVexApplication::~CVexApplication() {
    // Cached collections and child wrappers are released first, while this object still holds the
    // instance, so each workbook wrapper's Close reaches it; Attach(nullptr) then drops the
    // application reference.
    workbooks_.Reset();
    worksheetFunction_.Reset();
    DeleteChildren();
    Attach(nullptr);
    // Another instance, even of another program, may come at this address.
    ForgetDispatchScope(this);
    if (comInitialized_) CoUninitialize();
}

CVexApplication* CVexApplication::GetApplication() { return this; }

const wchar_t* CVexApplication::GetClassName() const { return L"CVexApplication"; }

// Sent whenever there is an instance, even one whose workbook collection
// could not be fetched: it must not outlive the wrapper.
bool CVexApplication::Quit() { return IsValid() && DispCall(GetDispatch(), "Quit", nullptr); }

int CVexApplication::Version() {
    std::wstring text;
    if (!IsValid() || !GetStringProperty("Version", text)) return 0;
    // Text with no leading digit gives 0, the same as a failed read.
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

long CVexApplication::Build() {
    long build = 0;
    if (IsValid()) GetLongProperty("Build", build);
    return build;
}

bool CVexApplication::Path(std::wstring& folder) { return IsValid() && GetStringProperty("Path", folder); }

bool CVexApplication::Visible(bool visible) { return IsValid() && PutBoolProperty("Visible", visible); }

bool CVexApplication::DisplayAlerts(bool display) { return PutBoolProperty("DisplayAlerts", display); }

bool CVexApplication::DisplayAlerts() {
    bool display = true;
    if (IsValid()) GetBoolProperty("DisplayAlerts", display);
    return display;
}

CVexBook* CVexApplication::ActiveWorkbook() {
    if (!IsValid()) return nullptr;
    // WrapChild hands back the existing wrapper when this workbook is already registered, so
    // repeated calls agree.
    return WrapChild<CVexBook>(this, GetObjectProperty("ActiveWorkbook"));
}

CVexBook* CVexApplication::Add() {
    if (!HasWorkbooks()) return nullptr;
    CVariant book;
    if (!DispCall(workbooks_.Get(), "Add", &book)) return nullptr;
    // A workbook just added has no wrapper yet, so it is wrapped without looking for one.
    return MakeChildWrapper<CVexBook>(this, TakeDispatch(book));
}

CVexBook* CVexApplication::Open(const std::wstring& path) {
    if (!HasWorkbooks()) return nullptr;
    CVariant fileName(TextToVariant(path.c_str()));
    CVariant book;
    if (!DispCall(workbooks_.Get(), "Open", &book, {&fileName})) return nullptr;
    return WrapChild<CVexBook>(this, TakeDispatch(book));
}

CVexBook* CVexApplication::OpenText(const std::wstring& path, long startRow, long textQualifier, bool tab,
                                    bool semicolon, bool comma, bool space, bool consecutiveAsOne) {
    if (!HasWorkbooks()) return nullptr;
    CVariant fileName(TextToVariant(path.c_str()));
    // Positional arguments in OpenText's order: Filename, Origin, StartRow, DataType,
    // TextQualifier, ConsecutiveDelimiter, Tab, Semicolon, Comma, Space.
    const VARIANT origin = MakeLongArg(2);  // xlWindows
    const VARIANT firstRow = MakeLongArg(startRow);
    const VARIANT dataType = MakeLongArg(1);  // xlDelimited
    const VARIANT qualifier = MakeLongArg(textQualifier);
    const VARIANT consecutive = MakeBoolArg(consecutiveAsOne);
    const VARIANT tabArg = MakeBoolArg(tab);
    const VARIANT semicolonArg = MakeBoolArg(semicolon);
    const VARIANT commaArg = MakeBoolArg(comma);
    const VARIANT spaceArg = MakeBoolArg(space);
    if (!DispCall(workbooks_.Get(), "OpenText", nullptr,
                  {&fileName, &origin, &firstRow, &dataType, &qualifier, &consecutive, &tabArg, &semicolonArg,
                   &commaArg, &spaceArg}))
        return nullptr;
    // OpenText is called for no result, so the opened workbook is taken as the active one.
    return ActiveWorkbook();
}

CVexBook* CVexApplication::OpenText(const std::wstring& path, const VARIANT& fieldInfo) {
    if (!HasWorkbooks()) return nullptr;
    CVariant fileName(TextToVariant(path.c_str()));
    const VARIANT origin = MakeLongArg(2);      // xlWindows
    const VARIANT firstRow = MakeLongArg(1);
    const VARIANT dataType = MakeLongArg(2);    // xlFixedWidth
    const VARIANT qualifier = MakeLongArg(1);   // xlTextQualifierDoubleQuote
    const VARIANT no = MakeBoolArg(false);
    // OtherChar fills the twelfth position so that fieldInfo lands thirteenth, in FieldInfo; with
    // Other off, its empty text is not used.
    CVariant otherChar(TextToVariant(L""));
    // ConsecutiveDelimiter, Tab, Semicolon, Comma, Space and Other are all off.
    if (!DispCall(workbooks_.Get(), "OpenText", nullptr,
                  {&fileName, &origin, &firstRow, &dataType, &qualifier, &no, &no, &no, &no, &no, &no, &otherChar,
                   &fieldInfo}))
        return nullptr;
    return ActiveWorkbook();
}

std::wstring CVexApplication::ConvertFormula(const std::wstring& formula, long fromReferenceStyle,
                                             long toReferenceStyle, long toAbsolute) {
    CVariant formulaArg(TextToVariant(formula.c_str()));
    const VARIANT from = MakeLongArg(fromReferenceStyle);
    const VARIANT to = MakeLongArg(toReferenceStyle);
    const VARIANT absolute = MakeLongArg(toAbsolute);
    CVariant result;
    std::wstring converted;
    if (DispCall(GetDispatch(), "ConvertFormula", &result, {&formulaArg, &from, &to, &absolute}))
        VariantToText(result, converted);
    return converted;
}

double CVexApplication::InchesToPoints(double inches) {
    const VARIANT inchesArg = MakeDoubleArg(inches);
    CVariant result;
    // A failed call and a result that cannot be coerced to a double both give 0.
    if (!DispCall(GetDispatch(), "InchesToPoints", &result, {&inchesArg}) || !CoerceVariant(result, VT_R8))
        return 0;
    return result.dblVal;
}

bool CVexApplication::GetFontNames(std::vector<std::wstring>& names) {
    names.clear();
    CVariant barName(TextToVariant(L"Formatting"));
    CVariant barResult;
    // A missing tool bar or font control is not an error: the list stays empty and true is
    // returned.
    if (!DispGet(GetDispatch(), "CommandBars", &barResult, {&barName})) return true;
    IDispatch* bar = TakeDispatch(barResult);
    if (!bar) return true;

    const VARIANT type = MakeLongArg(4);     // msoControlComboBox
    const VARIANT id = MakeLongArg(1728);    // the font name box
    CVariant controlResult;
    IDispatch* control = DispCall(bar, "FindControl", &controlResult, {&type, &id}) ? TakeDispatch(controlResult)
                                                                                       : nullptr;
    long count = 0;
    // Items are asked for by position, from 1 to ListCount inclusive.
    if (control && DispGetLong(control, "ListCount", count)) {
        for (long i = 1; i <= count; ++i) {
            const VARIANT index = MakeLongArg(i);
            CVariant item;
            if (!DispGet(control, "List", &item, {&index})) continue;
            // An item that cannot be read, or that holds empty, null or a null string, is skipped
            // rather than ending the listing, so there may be fewer names than count.
            if (item.vt == VT_EMPTY || item.vt == VT_NULL || (item.vt == VT_BSTR && !item.bstrVal)) continue;
            std::wstring name;
            VariantToText(item, name);
            names.push_back(std::move(name));
        }
    }
    // Both references were taken over from results, so they are released here.
    if (control) control->Release();
    bar->Release();
    return true;
}

IDispatch* CVexApplication::WorksheetFunction() {
    // Fetched on the first call made while the instance is valid; the held reference is returned
    // afterwards.
    if (!worksheetFunction_ && IsValid())
        worksheetFunction_.Reset(GetObjectProperty("WorksheetFunction"), this, "WorksheetFunction");
    return worksheetFunction_.Get();
}
