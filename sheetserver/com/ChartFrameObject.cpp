/*
 * Serves the automation members of one embedded chart's frame, reaching the chart object only
 * through its ChartObjectHandle. The handle's Object() throws CallFailure once the workbook, the
 * sheet or the object is gone, so a frame a client kept after a Delete fails on every later use.
 * Left, Top, Width and Height share one getter and one setter template, instantiated per field in
 * the member table. The Chart member hands the same handle on to an EmbeddedChartObject.
 */
#include "ChartFrameObject.h"

#include "ChartEditing.h"
#include "DispatchError.h"
#include "EmbeddedChartObject.h"
#include "Invocation.h"
#include "SheetObjects.h"

namespace sheetserver {

// Field points to one of the object's double members; each of Left, Top, Width and Height
// instantiates this template once.
template <double sheet::ChartObject::*Field>
void ChartFrameObject::GetPlacement(Invocation& call) {
    call.ReturnDouble(object_.Object().*Field);
}

template <double sheet::ChartObject::*Field>
void ChartFrameObject::PutPlacement(Invocation& call) {
    sheet::ChartObject& object = object_.Object();
    // Charts that came from a file are written back as read, so their placement is refused before
    // the new value is even read.
    if (object.chart.source) throw CallFailure(L"A chart read from the workbook's file keeps its place.");
    const double value = call.NewValue().Double();
    // Zero passes; only values below zero are refused.
    if (value < 0) throw CallFailure(L"A chart's position and size cannot be negative.");
    object.*Field = value;
}

ChartFrameObject::ChartFrameObject(std::shared_ptr<InstanceState> state, ChartObjectHandle object)
    : state_(std::move(state)), object_(std::move(object)) {}

const MemberTable& ChartFrameObject::Members() const {
    using F = ChartFrameObject;
    using O = sheet::ChartObject;
    static const MemberTable table{
        Member(L"Name").Get<&F::GetName>().Put<&F::PutName>(),
        Member(L"Left").Get<&F::GetPlacement<&O::left>>().Put<&F::PutPlacement<&O::left>>(),
        Member(L"Top").Get<&F::GetPlacement<&O::top>>().Put<&F::PutPlacement<&O::top>>(),
        Member(L"Width").Get<&F::GetPlacement<&O::width>>().Put<&F::PutPlacement<&O::width>>(),
        Member(L"Height").Get<&F::GetPlacement<&O::height>>().Put<&F::PutPlacement<&O::height>>(),
        Member(L"Chart").Get<&F::GetChart>(),
        Member(L"HasChart").Get<&F::GetHasChart>(),
        Member(L"Parent").Get<&F::GetParent>(),
        Member(L"Delete").Call<&F::Delete>(),
    };
    return table;
}

void ChartFrameObject::GetName(Invocation& call) { call.ReturnText(object_.Object().name); }

void ChartFrameObject::PutName(Invocation& call) {
    sheet::ChartObject& object = object_.Object();
    const std::wstring name = call.NewValue().String();
    // Throws before the assignment when another chart object on the sheet already has the name, so
    // the old name stays.
    CheckChartObjectName(object_.Sheet().Sheet(), object, name);
    object.name = name;
}

void ChartFrameObject::GetChart(Invocation& call) {
    // Called only for its check: a deleted chart object throws here instead of yielding a chart.
    object_.Object();
    call.ReturnObject(MakeObject<EmbeddedChartObject>(state_, object_));
}

void ChartFrameObject::GetHasChart(Invocation& call) {
    object_.Object();
    call.ReturnBool(true);
}

void ChartFrameObject::GetParent(Invocation& call) {
    const SheetHandle& sheet = object_.Sheet();
    call.ReturnObject(SheetObjectFor(state_, sheet.SharedBook(), &sheet.Sheet()));
}

void ChartFrameObject::Delete(Invocation&) { RemoveChartObject(object_.Sheet().Sheet(), object_.Object()); }

}  // namespace sheetserver
