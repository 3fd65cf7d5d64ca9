/*
 * Wraps one workbook. The Worksheets and Charts collections are fetched on first use and held
 * until the destructor releases them, just before the workbook is closed unsaved. Sheet and chart
 * wrappers are children of this book, looked up again through WrapChild so that one object keeps
 * one wrapper. Worksheet look-ups by name or position drop chart sheets, which are told apart by
 * whether they answer ChartType.
 */
#include "automation/VexBook.h"

#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/DocumentOutput.h"
#include "automation/Variant.h"
#include "automation/VexAccessor.h"
#include "automation/VexApplication.h"
#include "automation/VexChart.h"
#include "automation/VexDocumentProperty.h"
#include "automation/VexSheet.h"

namespace {

// Chart sheets answer "ChartType"; worksheets do not. A worksheet costs a
// failed name look-up, so listings ask the Worksheets collection instead.
bool IsChartSheet(IDispatch* sheet) {
    CVariant chartType;
    // Only success counts; the chart type that is read is discarded.
    return DispGet(sheet, "ChartType", &chartType);
}

// Item i (from 1) of a collection, or null.
IDispatch* CollectionItem(IDispatch* collection, long index) {
    const VARIANT indexArg = MakeLongArg(index);
    CVariant item;
    // A failed Item call gives null, which callers skip.
    return DispGet(collection, "Item", &item, {&indexArg}) ? TakeDispatch(item) : nullptr;
}

}  // namespace

CVexBook::CVexBook(CVexObject* parent, IDispatch* workbook) : CVexObject(parent, workbook) {
    SetAutomationClass("Workbook");
}

CVexBook::~CVexBook() {
    charts_.Reset();
    worksheets_.Reset();
    if (IsValid()) {
        // SaveChanges false discards unsaved edits.
        const VARIANT saveChanges = MakeVariantBoolArg(false);
        DispCall(GetDispatch(), "Close", nullptr, {&saveChanges});
    }
}

// Null when the parent is not an application wrapper.
CVexApplication* CVexBook::GetApplication() { return dynamic_cast<CVexApplication*>(GetParent()); }

const wchar_t* CVexBook::GetClassName() const { return L"CVexBook"; }

IDispatch* CVexBook::Worksheets() {
    // Fetched on the first call made while the workbook is valid; later calls return the held
    // reference without a new request.
    if (!worksheets_ && IsValid())
        worksheets_.Reset(GetObjectProperty("Worksheets"), GetApplication(), "Worksheets");
    return worksheets_.Get();
}

IDispatch* CVexBook::Charts() {
    if (!charts_ && IsValid()) charts_.Reset(GetObjectProperty("Charts"), GetApplication(), "Charts");
    return charts_.Get();
}

bool CVexBook::Path(std::wstring& path) { return IsValid() && GetStringProperty("Path", path); }

bool CVexBook::Name(std::wstring& name) { return IsValid() && GetStringProperty("Name", name); }

bool CVexBook::GetFullName(std::wstring& fullName) { return IsValid() && GetStringProperty("FullName", fullName); }

CVexSheet* CVexBook::GetWorksheet(const std::wstring& name) {
    if (!IsValid()) return nullptr;
    CVariant index(TextToVariant(name.c_str()));
    CVariant sheet;
    // A name that matches no sheet fails here and gives null.
    if (!DispGet(GetDispatch(), "WorkSheets", &sheet, {&index})) return nullptr;
    return WrapWorksheet(TakeDispatch(sheet));
}

CVexSheet* CVexBook::GetWorksheet(long index) {
    if (!IsValid()) return nullptr;
    const VARIANT indexArg = MakeLongArg(index);
    CVariant sheet;
    if (!DispGet(GetDispatch(), "WorkSheets", &sheet, {&indexArg})) return nullptr;
    return WrapWorksheet(TakeDispatch(sheet));
}

CVexSheet* CVexBook::WrapWorksheet(IDispatch* object) {
    if (!object) return nullptr;
    // A chart sheet is refused: its reference is released and no wrapper is made.
    if (IsChartSheet(object)) {
        object->Release();
        return nullptr;
    }
    return WrapChild<CVexSheet>(this, object);
}

bool CVexBook::GetWorksheets(std::vector<CVexSheet*>& sheets, bool includeEmpty) {
    // includeEmpty false maps to NonEmpty, so true lists every worksheet and false only those with
    // content.
    return ListWorksheets(sheets, includeEmpty ? SheetFilter::All : SheetFilter::NonEmpty);
}

bool CVexBook::GetEmptyWorksheets(std::vector<CVexSheet*>& sheets) {
    return ListWorksheets(sheets, SheetFilter::Empty);
}

bool CVexBook::ListWorksheets(std::vector<CVexSheet*>& sheets, SheetFilter filter) {
    sheets.clear();
    long count = 0;
    IDispatch* collection = Worksheets();
    if (!collection || !DispGetLong(collection, "Count", count)) return false;
    for (long i = 1; i <= count; ++i) {
        // A null item is passed on; WrapChild returns null for it and the position is skipped.
        IDispatch* object = CollectionItem(collection, i);
        // A wrapper that someone already holds must survive the listing.
        const bool alreadyWrapped = dynamic_cast<CVexSheet*>(FindChild(object)) != nullptr;
        CVexSheet* sheet = WrapChild<CVexSheet>(this, object);
        if (!sheet) continue;
        // All keeps every sheet; otherwise IsEmpty must equal (filter == Empty). Under Empty an
        // empty sheet gives true == true and is kept; under NonEmpty it gives true != false and is
        // dropped. Only NonEmpty deletes a dropped wrapper made here, while under Empty a dropped
        // sheet's wrapper stays a child of this book.
        if (filter == SheetFilter::All || sheet->IsEmpty() == (filter == SheetFilter::Empty))
            sheets.push_back(sheet);
        else if (filter == SheetFilter::NonEmpty && !alreadyWrapped)
            delete sheet;
    }
    return true;
}

bool CVexBook::GetCharts(std::vector<CVexChart*>& charts) {
    charts.clear();
    long count = 0;
    IDispatch* collection = Charts();
    if (!collection || !DispGetLong(collection, "Count", count)) return false;
    for (long i = 1; i <= count; ++i) {
        // Failed or unwrappable items are skipped, so the list can be shorter than Count.
        if (CVexChart* chart = WrapChild<CVexChart>(this, CollectionItem(collection, i))) charts.push_back(chart);
    }
    return true;
}

bool CVexBook::Save() { return IsValid() && DispCall(GetDispatch(), "Save", nullptr); }

bool CVexBook::SaveAs(const std::wstring& path, long fileFormat, int overwriteMode) {
    return IsValid() && SendSaveAs(GetDispatch(), path, fileFormat, overwriteMode);
}

CVexChart* CVexBook::AddChartSheet() {
    IDispatch* collection = Charts();
    if (!collection) return nullptr;
    CVariant chart;
    if (!DispCall(collection, "Add", &chart)) return nullptr;
    // A chart sheet just added has no wrapper yet, so none is looked for.
    return MakeChildWrapper<CVexChart>(this, TakeDispatch(chart));
}

CVexDocumentProperty* CVexBook::BuiltinDocumentProperties() {
    if (!IsValid()) return nullptr;
    // WrapChild reuses a wrapper already registered for the returned object.
    return WrapChild<CVexDocumentProperty>(this, GetObjectProperty("BuiltinDocumentProperties"));
}

bool CVexBook::PrintOut(const std::wstring& file) { return IsValid() && SendPrintOutToFile(GetDispatch(), file); }

bool CVexBook::PrintOut() { return IsValid() && SendPrintOut(GetDispatch()); }

bool CVexBook::ExportAsFixedFormat(int type, const std::wstring& file) {
    return SendExportAsFixedFormat(GetDispatch(), type, file);
}
