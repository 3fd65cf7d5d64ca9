#include "SheetsCollection.h"

#include "ChartEditing.h"
#include "DispatchError.h"
#include "Invocation.h"
#include "SheetHandle.h"
#include "SheetObjects.h"

namespace sheetserver {

SheetsCollection::SheetsCollection(std::shared_ptr<InstanceState> state, std::shared_ptr<OpenBook> book,
                                   SheetFilter filter)
    : state_(std::move(state)), book_(std::move(book)), filter_(filter) {}

const MemberTable& SheetsCollection::Members() const {
    static const MemberTable table{
        Member(L"Count").Get<&SheetsCollection::GetCount>(),
        Member(L"Item").Get<&SheetsCollection::Item>(1).Id(DISPID_VALUE),
        Member(L"Add").Call<&SheetsCollection::Add>(0, 4),
    };
    return table;
}

bool SheetsCollection::Includes(const sheet::Sheet& sheet) const {
    switch (filter_) {
        case SheetFilter::All: return true;
        case SheetFilter::Worksheets: return sheet.kind == sheet::Sheet::Kind::Worksheet;
        case SheetFilter::ChartSheets: return sheet.kind == sheet::Sheet::Kind::ChartSheet;
    }
    return false;
}

void SheetsCollection::GetCount(Invocation& call) {
    int32_t count = 0;
    for (const auto& sheet : CheckOpen(*book_).model.sheets) count += Includes(*sheet) ? 1 : 0;
    call.ReturnLong(count);
}

void SheetsCollection::Item(Invocation& call) { call.ReturnObject(ItemFor(call.Arg(0))); }

// Charts.Add: a new chart sheet, empty and of the default type, after the
// last sheet. Before, After and Count are not supported.
void SheetsCollection::Add(Invocation& call) {
    OpenBook& book = CheckOpen(*book_);
    if (filter_ != SheetFilter::ChartSheets) throw CallFailure(L"Only the Charts collection adds sheets here.");
    for (UINT i = 0; i < call.Count(); ++i)
        if (!call.Arg(i).IsMissing()) throw CallFailure(L"Charts.Add places its sheet after the last sheet; "
                                                        L"Before, After and Count are not supported.");
    call.ReturnObject(SheetObjectFor(state_, book_, &AddChartSheet(book, sheet::Chart{})));
}

// A name finds any sheet, so that a chart sheet asked for as a worksheet
// still comes back and the caller can tell it by its ChartType; positions
// count only the sheets of the collection.
ComRef<DispatchObject> SheetsCollection::ItemFor(const Argument& index) const {
    OpenBook& book = CheckOpen(*book_);
    if ((V_VT(&index.Raw()) & VT_TYPEMASK) == VT_BSTR) {
        const std::wstring name = index.String();
        sheet::Sheet* found = book.model.FindSheet(name);
        if (!found) throw CallFailure(L"There is no sheet named '" + name + L"'.");
        return SheetObjectFor(state_, book_, found);
    }
    const int32_t position = index.Long();
    int32_t seen = 0;
    for (const auto& sheet : book.model.sheets) {
        if (Includes(*sheet) && ++seen == position) return SheetObjectFor(state_, book_, sheet.get());
    }
    throw CallFailure(L"There is no sheet number " + std::to_wstring(position) + L" in this collection.");
}

}  // namespace sheetserver
