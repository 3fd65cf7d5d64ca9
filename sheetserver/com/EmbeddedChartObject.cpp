/*
 * Implements the automation Chart of a chart embedded in a worksheet, working on the chart model
 * held in the frame that its ChartObjectHandle names. Changes to chart type and source data go to
 * shared chart-editing helpers. Location moves the chart to a new chart sheet or to another
 * worksheet, removes the original frame and returns a wrapper for the chart's new place. Every
 * object made here shares the instance state passed in.
 */
#include "EmbeddedChartObject.h"

#include "ChartEditing.h"
#include "ChartFrameObject.h"
#include "DispatchError.h"
#include "Invocation.h"
#include "SheetObjects.h"

namespace sheetserver {

EmbeddedChartObject::EmbeddedChartObject(std::shared_ptr<InstanceState> state, ChartObjectHandle object)
    : state_(std::move(state)), object_(std::move(object)) {}

const MemberTable& EmbeddedChartObject::Members() const {
    using C = EmbeddedChartObject;
    static const MemberTable table{
        Member(L"ChartType").Get<&C::GetChartType>().Put<&C::PutChartType>(),
        Member(L"SetSourceData").Call<&C::SetSourceData>(1, 2),
        Member(L"Location").Call<&C::Location>(1, 2),
        Member(L"Name").Get<&C::GetName>(),
        Member(L"Parent").Get<&C::GetParent>(),
        Member(L"Delete").Call<&C::Delete>(),
    };
    return table;
}

void EmbeddedChartObject::GetChartType(Invocation& call) {
    call.ReturnLong(static_cast<int32_t>(object_.Object().chart.type));
}

void EmbeddedChartObject::PutChartType(Invocation& call) {
    sheetserver::PutChartType(object_.Object().chart, call.NewValue());
}

void EmbeddedChartObject::SetSourceData(Invocation& call) {
    SetChartSource(object_.Sheet().Book(), object_.Object().chart, call.Arg(0), call.Arg(1));
}

// Where: a new chart sheet named Name, or embedded in the worksheet Name.
void EmbeddedChartObject::Location(Invocation& call) {
    sheet::ChartObject& object = object_.Object();
    OpenBook& book = object_.Sheet().Book();
    sheet::Sheet& here = object_.Sheet().Sheet();
    const auto where = static_cast<sheet::ChartLocation>(call.Arg(0).Long());
    // This check comes before Where, so a chart from the file is refused whatever destination is
    // asked for.
    if (object.chart.source) throw CallFailure(L"A chart read from the workbook's file stays where it is.");
    if (where == sheet::ChartLocation::NewSheet) {
        // The chart sheet is built from the chart before the frame is removed, because removal
        // takes away the object that holds the chart. A missing name passes an empty one.
        sheet::Sheet& added = AddChartSheet(book, object.chart, call.Arg(1).String(L""));
        RemoveChartObject(here, object);
        call.ReturnObject(SheetObjectFor(state_, object_.Sheet().SharedBook(), &added));
        return;
    }
    if (where != sheet::ChartLocation::Embedded)
        throw CallFailure(L"Where must be 1 (a new sheet) or 2 (an object on a worksheet).");
    // The name is required here: a missing second argument throws a missing-parameter error.
    sheet::Sheet* there = book.model.FindSheet(call.Arg(1).String());
    if (!there || there->kind != sheet::Sheet::Kind::Worksheet)
        throw CallFailure(L"There is no worksheet '" + call.Arg(1).String() + L"'.");
    // Moving to its own sheet changes nothing; it just returns a new wrapper over the same frame.
    if (there == &here) {
        call.ReturnObject(MakeObject<EmbeddedChartObject>(state_, object_));
        return;
    }
    // The new frame keeps the same position and size on the target sheet. The chart is copied into
    // it before the old frame is removed.
    auto moved = AddChartObject(*there, object.left, object.top, object.width, object.height);
    moved->chart = object.chart;
    RemoveChartObject(here, object);
    SheetHandle thereHandle(object_.Sheet().SharedBook(), there);
    call.ReturnObject(MakeObject<EmbeddedChartObject>(state_, ChartObjectHandle(thereHandle, moved)));
}

// The application names an embedded chart by its sheet and its frame.
void EmbeddedChartObject::GetName(Invocation& call) {
    // For example, frame "Chart 1" on sheet "Sheet1" is named "Sheet1 Chart 1".
    call.ReturnText(object_.Sheet().Sheet().name + L" " + object_.Object().name);
}

void EmbeddedChartObject::GetParent(Invocation& call) {
    object_.Object();
    call.ReturnObject(MakeObject<ChartFrameObject>(state_, object_));
}

void EmbeddedChartObject::Delete(Invocation&) { RemoveChartObject(object_.Sheet().Sheet(), object_.Object()); }

}  // namespace sheetserver
