/*
 * Serves the ChartObjects and Shapes collections of one worksheet, reading and changing the
 * sheet's chartObjects list through the SheetHandle. Each item handed out is a fresh
 * ChartFrameObject over a ChartObjectHandle, so two frames for one chart object are separate
 * automation objects over the same model object. Item finds by name or by position, Add and
 * AddChart append through AddChartObject, and Delete empties the list.
 */
#include "ChartFramesCollection.h"

#include "ChartEditing.h"
#include "ChartFrameObject.h"
#include "DispatchError.h"
#include "Invocation.h"

namespace sheetserver {

ChartFramesCollection::ChartFramesCollection(std::shared_ptr<InstanceState> state, SheetHandle sheet)
    : state_(std::move(state)), sheet_(std::move(sheet)) {}

const MemberTable& ChartFramesCollection::Members() const {
    using C = ChartFramesCollection;
    // DISPID_VALUE makes Item the default member, so a client can write coll(1) or coll("Chart
    // 1").
    static const MemberTable table{
        Member(L"Count").Get<&C::GetCount>(),
        Member(L"Item").Get<&C::Item>(1).Call<&C::Item>(1).Id(DISPID_VALUE),
        Member(L"Add").Call<&C::Add>(4),
        Member(L"AddChart").Call<&C::AddChart>(0, 5),
        Member(L"Delete").Call<&C::Delete>(),
    };
    return table;
}

ComRef<DispatchObject> ChartFramesCollection::FrameFor(std::shared_ptr<sheet::ChartObject> object) const {
    return MakeObject<ChartFrameObject>(state_, ChartObjectHandle(sheet_, std::move(object)));
}

void ChartFramesCollection::GetCount(Invocation& call) {
    call.ReturnLong(static_cast<int32_t>(sheet_.Sheet().chartObjects.size()));
}

void ChartFramesCollection::Item(Invocation& call) { call.ReturnObject(ItemFor(call.Arg(0))); }

ComRef<DispatchObject> ChartFramesCollection::ItemFor(const Argument& index) const {
    const sheet::Sheet& sheet = sheet_.Sheet();
    // VT_TYPEMASK drops flags such as VT_BYREF, so a string passed by reference still selects the
    // lookup by name.
    if ((V_VT(&index.Raw()) & VT_TYPEMASK) == VT_BSTR) {
        const std::wstring name = index.String();
        auto found = FindChartObject(sheet, name);
        if (!found) throw CallFailure(L"The sheet has no chart '" + name + L"'.");
        return FrameFor(std::move(found));
    }
    const int32_t position = index.Long();
    // Positions count from 1: with three chart objects, 3 gives chartObjects[2], while 0 or 4
    // throws.
    if (position < 1 || size_t(position) > sheet.chartObjects.size())
        throw CallFailure(L"The sheet has no chart number " + std::to_wstring(position) + L".");
    return FrameFor(sheet.chartObjects[size_t(position - 1)]);
}

// Left, Top, Width, Height in points.
void ChartFramesCollection::Add(Invocation& call) {
    call.ReturnObject(FrameFor(AddChartObject(sheet_.Sheet(), call.Arg(0).Double(), call.Arg(1).Double(),
                                              call.Arg(2).Double(), call.Arg(3).Double())));
}

// Type, Left, Top, Width, Height, all optional.
void ChartFramesCollection::AddChart(Invocation& call) {
    sheet::Sheet& sheet = sheet_.Sheet();
    // Each left-out argument takes its default, so a call with no arguments places a 360 by 216
    // point chart at the sheet's top-left corner.
    auto object = AddChartObject(sheet, call.Arg(1).Double(0), call.Arg(2).Double(0),
                                 call.Arg(3).Double(kDefaultChartWidth), call.Arg(4).Double(kDefaultChartHeight));
    if (!call.Arg(0).IsMissing()) {
        try {
            PutChartType(object->chart, call.Arg(0));
        } catch (...) {
            RemoveChartObject(sheet, *object);
            throw;
        }
    }
    call.ReturnObject(FrameFor(std::move(object)));
}

void ChartFramesCollection::Delete(Invocation&) {
    sheet::Sheet& sheet = sheet_.Sheet();
    // Removes every chart object at once; frames that clients kept then fail on their next use.
    // modified is set even when the list was already empty.
    sheet.chartObjects.clear();
    sheet.modified = true;
}

}  // namespace sheetserver
