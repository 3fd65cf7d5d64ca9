/*
 * Serves the chart of a chart sheet, building on SheetObject for the sheet members and reaching
 * the chart through the sheet's own chart field. ChartType and SetSourceData go straight to the
 * shared ChartEditing functions. Location either renames the sheet or moves its chart into a new
 * chart object on a worksheet and deletes the chart sheet.
 */
#include "ChartSheetObject.h"

#include "ChartEditing.h"
#include "DispatchError.h"
#include "EmbeddedChartObject.h"
#include "Invocation.h"

namespace sheetserver {

ChartSheetObject::ChartSheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet)
    : SheetObject(std::move(state), std::move(sheet)) {}

const MemberTable& ChartSheetObject::Members() const {
    using C = ChartSheetObject;
    static const MemberTable table{
        Member(L"Name").Get<&C::GetName>().Put<&C::PutName>(),
        Member(L"Index").Get<&C::GetIndex>(),
        Member(L"Visible").Get<&C::GetVisible>(),
        Member(L"Parent").Get<&C::GetParent>(),
        Member(L"Delete").Call<&C::Delete>(),
        Member(L"SaveAs").Call<&C::SaveAs>(1, 10),
        Member(L"ChartType").Get<&C::GetChartType>().Put<&C::PutChartType>(),
        Member(L"SetSourceData").Call<&C::SetSourceData>(1, 2),
        Member(L"Location").Call<&C::Location>(1, 2),
    };
    return table;
}

void ChartSheetObject::GetChartType(Invocation& call) {
    // The chart type enumeration goes out as its numeric value.
    call.ReturnLong(static_cast<int32_t>(Handle().Sheet().chart.type));
}

void ChartSheetObject::PutChartType(Invocation& call) {
    sheetserver::PutChartType(Handle().Sheet().chart, call.NewValue());
}

void ChartSheetObject::SetSourceData(Invocation& call) {
    SetChartSource(Handle().Book(), Handle().Sheet().chart, call.Arg(0), call.Arg(1));
}

// Where: this sheet renamed to Name, or an object on the worksheet Name
// (the chart sheet then goes).
void ChartSheetObject::Location(Invocation& call) {
    sheet::Sheet& here = Handle().Sheet();
    const auto where = static_cast<sheet::ChartLocation>(call.Arg(0).Long());
    // Refused for a chart read from the file, whichever Where is given.
    if (here.chart.source) throw CallFailure(L"A chart read from the workbook's file stays where it is.");
    if (where == sheet::ChartLocation::NewSheet) {
        // Name is optional here; without it the sheet keeps its name and the call still returns
        // this chart.
        if (!call.Arg(1).IsMissing()) Rename(call.Arg(1).String());
        call.ReturnObject(this);
        return;
    }
    if (where != sheet::ChartLocation::Embedded)
        throw CallFailure(L"Where must be 1 (a new sheet) or 2 (an object on a worksheet).");
    sheet::Sheet* there = Handle().Book().model.FindSheet(call.Arg(1).String());
    // A chart sheet and an unknown name both give the same error.
    if (!there || there->kind != sheet::Sheet::Kind::Worksheet)
        throw CallFailure(L"There is no worksheet '" + call.Arg(1).String() + L"'.");
    // It lands at the worksheet's top-left corner, at the default size.
    auto moved = AddChartObject(*there, 0, 0, kDefaultChartWidth, kDefaultChartHeight);
    // The chart is copied before DeleteSheet, which removes the sheet that `here` refers to.
    moved->chart = here.chart;
    DeleteSheet();
    // The returned chart is tied to the worksheet that now holds it, not to the deleted chart
    // sheet.
    SheetHandle thereHandle(Handle().SharedBook(), there);
    call.ReturnObject(MakeObject<EmbeddedChartObject>(State(), ChartObjectHandle(thereHandle, moved)));
}

}  // namespace sheetserver
