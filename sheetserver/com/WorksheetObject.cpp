/*
 * Presents a worksheet as a dispatch object over a SheetHandle that the SheetObject base holds.
 * Most getters call Handle().Sheet() once and drop the result, so the handle is checked before a
 * child object is built. Cells, Range and UsedRange return RangeObjects tied to the same handle,
 * and ChartObjects and Shapes return the sheet's chart-frame collection. PrintOut and
 * ExportAsFixedFormat share the workbook's code and pass this sheet so that output can be limited
 * to it.
 */
#include "WorksheetObject.h"

#include "ChartFramesCollection.h"
#include "DispatchError.h"
#include "Invocation.h"
#include "PageSetupObject.h"
#include "PrintOutput.h"
#include "RangeArguments.h"
#include "RangeObject.h"

namespace sheetserver {

namespace {

// The whole sheet, from A1 to the last row and column the model allows; Cells returns it as a
// range when no index is given.
constexpr sheet::RangeRef kWholeSheet{{1, 1}, {sheet::kMaxRows, sheet::kMaxColumns}};

}  // namespace

WorksheetObject::WorksheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet)
    : SheetObject(std::move(state), std::move(sheet)) {}

const MemberTable& WorksheetObject::Members() const {
    static const MemberTable table{
        Member(L"Name").Get<&WorksheetObject::GetName>().Put<&WorksheetObject::PutName>(),
        Member(L"Index").Get<&WorksheetObject::GetIndex>(),
        Member(L"Visible").Get<&WorksheetObject::GetVisible>(),
        Member(L"Parent").Get<&WorksheetObject::GetParent>(),
        Member(L"Delete").Call<&WorksheetObject::Delete>(),
        Member(L"SaveAs").Call<&WorksheetObject::SaveAs>(1, 10),
        Member(L"Cells").Get<&WorksheetObject::GetCells>(0, 2),
        Member(L"UsedRange").Get<&WorksheetObject::GetUsedRange>(),
        Member(L"Range").Get<&WorksheetObject::GetRange>(1, 2),
        Member(L"ChartObjects").Call<&WorksheetObject::ChartObjects>(0, 1).Get<&WorksheetObject::ChartObjects>(0, 1),
        Member(L"Shapes").Get<&WorksheetObject::GetShapes>(),
        Member(L"PageSetup").Get<&WorksheetObject::GetPageSetup>(),
        Member(L"PrintOut").Call<&WorksheetObject::PrintOut>(0, 8),
        Member(L"ExportAsFixedFormat").Call<&WorksheetObject::ExportAsFixedFormat>(1, 9),
    };
    return table;
}

// Every cell of the sheet, or with (row, column) the one cell there.
void WorksheetObject::GetCells(Invocation& call) {
    // Called only for its effect on the handle; the sheet itself is not used here.
    Handle().Sheet();
    sheet::RangeRef range = kWholeSheet;
    // If either index is given, CellAt resolves the pair inside the whole sheet and the result is
    // one cell.
    if (!call.Arg(0).IsMissing() || !call.Arg(1).IsMissing()) {
        const sheet::CellRef cell = CellAt(kWholeSheet, call.Arg(0), call.Arg(1));
        range = {cell, cell};
    }
    call.ReturnObject(MakeObject<RangeObject>(Handle(), range));
}

// The cells from the first to the last that hold something; A1 on an empty sheet.
void WorksheetObject::GetUsedRange(Invocation& call) {
    const sheet::CellRef a1{1, 1};
    // UsedRange gives no value for a sheet without content, and A1:A1 is used in its place.
    const sheet::RangeRef used = Handle().Sheet().UsedRange().value_or(sheet::RangeRef{a1, a1});
    call.ReturnObject(MakeObject<RangeObject>(Handle(), used));
}

void WorksheetObject::GetRange(Invocation& call) {
    Handle().Sheet();
    call.ReturnObject(MakeObject<RangeObject>(Handle(), RangeFromArguments(Handle(), call.Arg(0), call.Arg(1))));
}

// The sheet's embedded charts, or with a name or position the one it names.
void WorksheetObject::ChartObjects(Invocation& call) {
    // Without an argument the whole collection is returned; otherwise the collection's ItemFor
    // picks one frame by name or position.
    auto frames = MakeObject<ChartFramesCollection>(State(), Handle());
    if (call.Arg(0).IsMissing())
        call.ReturnObject(frames);
    else
        call.ReturnObject(frames->ItemFor(call.Arg(0)));
}

void WorksheetObject::GetShapes(Invocation& call) {
    Handle().Sheet();
    // Shapes returns the same chart-frame collection as ChartObjects, with no index argument.
    call.ReturnObject(MakeObject<ChartFramesCollection>(State(), Handle()));
}

void WorksheetObject::GetPageSetup(Invocation& call) {
    Handle().Sheet();
    call.ReturnObject(MakeObject<PageSetupObject>(Handle()));
}

// Passes this sheet, where the workbook version passes null.
void WorksheetObject::PrintOut(Invocation& call) { sheetserver::PrintOut(call, Handle().Book(), &Handle().Sheet()); }

void WorksheetObject::ExportAsFixedFormat(Invocation& call) {
    sheetserver::ExportAsFixedFormat(call, Handle().Book(), &Handle().Sheet());
}

}  // namespace sheetserver
