/*
 * Wraps one worksheet and names its automation class Worksheet. Ranges, page setups, shapes and
 * chart objects come from property gets or calls on the sheet and are wrapped with the sheet as
 * their parent. The ChartObjects and Shapes collections are fetched once, kept in CDispatchRef
 * members and reset in the destructor. Cells keeps the wrapper it made, and checks the registry
 * before handing it out again. Printing, saving and export pass the sheet's reference to shared
 * send helpers.
 */
#include "automation/VexSheet.h"

#include "automation/A1Address.h"
#include "automation/Arguments.h"
#include "automation/Dispatch.h"
#include "automation/DocumentOutput.h"
#include "automation/Variant.h"
#include "automation/VexAccessor.h"
#include "automation/VexApplication.h"
#include "automation/VexChartObject.h"
#include "automation/VexPageSetup.h"
#include "automation/VexRange.h"
#include "automation/VexShape.h"

#include <algorithm>
#include <cmath>

namespace {

// Reference styles and the absolute flag given to ConvertFormula in GetRangeByIndex.
constexpr long kR1C1 = -4150;  // xlR1C1
constexpr long kA1 = 1;        // xlA1
constexpr long kAbsolute = 1;  // xlAbsolute

}  // namespace

CVexSheet::CVexSheet(CVexObject* parent, IDispatch* worksheet) : CVexObject(parent, worksheet) {
    SetAutomationClass("Worksheet");
}

CVexSheet::~CVexSheet() {
    // Both collections are let go before the base destructor deletes the children and releases the
    // sheet's own reference.
    chartObjects_.Reset();
    shapes_.Reset();
}

const wchar_t* CVexSheet::GetClassName() const { return L"CVexSheet"; }

IDispatch* CVexSheet::ChartObjectsCollection() {
    CVariant chartObjects;
    // The whole collection is fetched by calling ChartObjects with no index, unlike
    // ChartObjects(name). A failed call leaves chartObjects_ empty, so the next use tries again.
    if (!chartObjects_ && IsValid() && DispCall(GetDispatch(), "ChartObjects", &chartObjects))
        chartObjects_.Reset(TakeDispatch(chartObjects), GetApplication(), "ChartObjects");
    return chartObjects_.Get();
}

IDispatch* CVexSheet::Shapes() {
    if (!shapes_ && IsValid()) shapes_.Reset(GetObjectProperty("Shapes"), GetApplication(), "Shapes");
    return shapes_.Get();
}

CVexRange* CVexSheet::Cells() {
    if (!IsValid()) return nullptr;
    // The registry is asked rather than the wrapper, which may have been
    // deleted: a deleted child leaves its entry empty.
    if (cells_ && FindChild(cellsObject_) == cells_) return cells_;
    // cellsObject_ is kept apart from cells_ because cells_ may point at a deleted wrapper. The
    // check above compares the registry entry with cells_ and never dereferences cells_.
    cells_ = WrapChild<CVexRange>(this, GetObjectProperty("Cells"));
    cellsObject_ = cells_ ? cells_->GetDispatch() : nullptr;
    return cells_;
}

CVexRange* CVexSheet::UsedRange() {
    if (!IsValid()) return nullptr;
    return WrapChild<CVexRange>(this, GetObjectProperty("UsedRange"));
}

CVexRange* CVexSheet::Range(const std::wstring& address) {
    CVariant cell(TextToVariant(address.c_str()));
    CVariant range;
    if (!DispGet(GetDispatch(), "Range", &range, {&cell})) return nullptr;
    return WrapChild<CVexRange>(this, TakeDispatch(range));
}

CVexRange* CVexSheet::GetRangeByIndex(unsigned firstRow, unsigned firstColumn, unsigned lastRow,
                                      unsigned lastColumn) {
    std::wstring address;
    if (CVexApplication* application = GetApplication()) {
        // Example: rows 2..5 and columns 2..4 give "R2C2:R5C4". The application converts this to
        // "$B$2:$D$5", and removing each '$' leaves "B2:D5".
        const std::wstring r1c1 = L"R" + std::to_wstring(firstRow) + L"C" + std::to_wstring(firstColumn) + L":R" +
                                  std::to_wstring(lastRow) + L"C" + std::to_wstring(lastColumn);
        address = application->ConvertFormula(r1c1, kR1C1, kA1, kAbsolute);
        std::erase(address, L'$');
    } else if (!BuildA1Address(firstRow, firstColumn, lastRow, lastColumn, address)) {
        return nullptr;
    }
    return Range(address);
}

CVexPageSetup* CVexSheet::PageSetup() {
    if (!IsValid()) return nullptr;
    return WrapChild<CVexPageSetup>(this, GetObjectProperty("PageSetup"));
}

CVexChartObject* CVexSheet::ChartObjects(const std::wstring& name) {
    CVariant index(TextToVariant(name.c_str()));
    CVariant chartObject;
    if (!DispCall(GetDispatch(), "ChartObjects", &chartObject, {&index})) return nullptr;
    return WrapChild<CVexChartObject>(this, TakeDispatch(chartObject));
}

CVexChartObject* CVexSheet::AddChartObject(int left, int top, int width, int height) {
    if (!IsValid()) return nullptr;
    // Position and size go as doubles to the collection's Add, in left, top, width, height order.
    const VARIANT leftArg = MakeDoubleArg(left);
    const VARIANT topArg = MakeDoubleArg(top);
    const VARIANT widthArg = MakeDoubleArg(width);
    const VARIANT heightArg = MakeDoubleArg(height);
    CVariant chartObject;
    if (!DispCall(ChartObjectsCollection(), "Add", &chartObject, {&leftArg, &topArg, &widthArg, &heightArg})) return nullptr;
    return WrapChild<CVexChartObject>(this, TakeDispatch(chartObject));
}

CVexShape* CVexSheet::AddChart(long first, long second, long third, long fourth) {
    if (!IsValid()) return nullptr;
    const VARIANT firstArg = MakeLongArg(first);
    const VARIANT secondArg = MakeLongArg(second);
    const VARIANT thirdArg = MakeLongArg(third);
    const VARIANT fourthArg = MakeLongArg(fourth);
    CVariant shape;
    // Shapes() fetches and keeps the Shapes collection on first use.
    if (!DispCall(Shapes(), "AddChart", &shape, {&firstArg, &secondArg, &thirdArg, &fourthArg})) return nullptr;
    return WrapChild<CVexShape>(this, TakeDispatch(shape));
}

bool CVexSheet::IsEmpty() {
    CVexApplication* application = GetApplication();
    IDispatch* functions = application ? application->WorksheetFunction() : nullptr;
    // Cells is asked only once WorksheetFunction is available. Without either of them, the sheet
    // counts as empty.
    CVexRange* cells = functions ? Cells() : nullptr;
    if (!cells) return true;
    const VARIANT allCells = MakeDispatchArg(cells->GetDispatch());
    CVariant filled;
    // CountA's result is coerced to a double so that any numeric type compares alike. For example,
    // three filled cells give 3.0, whose whole part is not 0, so the sheet is not empty.
    const bool counted = DispCall(functions, "CountA", &filled, {&allCells}) && CoerceVariant(filled, VT_R8);
    return !counted || std::trunc(filled.dblVal) == 0.0;
}

// Delete is called with no result wanted.
bool CVexSheet::Delete() { return IsValid() && DispCall(GetDispatch(), "Delete", nullptr); }

bool CVexSheet::PrintOut(const std::wstring& file) { return IsValid() && SendPrintOutToFile(GetDispatch(), file); }

bool CVexSheet::PrintOut() { return IsValid() && SendPrintOut(GetDispatch()); }

bool CVexSheet::SaveAs(const std::wstring& path, long fileFormat, int overwriteMode) {
    return IsValid() && SendSaveAs(GetDispatch(), path, fileFormat, overwriteMode);
}

bool CVexSheet::ExportAsFixedFormat(int type, const std::wstring& file) {
    return SendExportAsFixedFormat(GetDispatch(), type, file);
}
