/*
 * Implements the Application automation object. Members maps each name a client can use to a
 * getter, setter or method, and each handler reads its arguments from the Invocation and answers
 * through it. Identity, visibility, the alert setting and the open books live in one
 * InstanceState, which is shared with the Workbooks collection and the workbook objects handed
 * out, so a change made through one is seen through the others. ConvertFormula turns R1C1 formulas
 * into A1 form, and Quit closes the books.
 */
#include "Application.h"

#include "CommandBars.h"
#include "DispatchError.h"
#include "Invocation.h"
#include "PrintOutput.h"
#include "RangeObject.h"
#include "WorkbookObject.h"
#include "WorksheetFunction.h"
#include "cells/R1C1Formula.h"

namespace sheetserver {

namespace {

constexpr int32_t kA1Style = 1;       // xlA1
constexpr int32_t kR1C1Style = -4150; // xlR1C1
constexpr double kPointsPerInch = 72;

}  // namespace

// state_ must exist before workbooks_ is made from it. The header declares state_ first, and
// members are built in declaration order, so reordering those fields would hand Workbooks an empty
// pointer.
Application::Application(ServerIdentity identity)
    : state_(std::make_shared<InstanceState>()), workbooks_(MakeObject<Workbooks>(state_)) {
    state_->identity = std::move(identity);
}

const MemberTable& Application::Members() const {
    // Built on the first call and shared by every instance, so it may hold only member pointers,
    // never data of one object.
    static const MemberTable table{
        Member(L"Version").Get<&Application::GetVersion>(),
        Member(L"Build").Get<&Application::GetBuild>(),
        Member(L"Path").Get<&Application::GetPath>(),
        Member(L"Visible").Get<&Application::GetVisible>().Put<&Application::PutVisible>(),
        Member(L"DisplayAlerts").Get<&Application::GetDisplayAlerts>().Put<&Application::PutDisplayAlerts>(),
        Member(L"Workbooks").Get<&Application::GetWorkbooks>(),
        Member(L"ActiveWorkbook").Get<&Application::GetActiveWorkbook>(),
        Member(L"WorksheetFunction").Get<&Application::GetWorksheetFunction>(),
        Member(L"CommandBars").Get<&Application::GetCommandBars>(1),
        Member(L"ConvertFormula").Call<&Application::ConvertFormula>(2, 5),
        Member(L"InchesToPoints").Call<&Application::InchesToPoints>(1),
        Member(L"Hwnd").Get<&Application::GetHwnd>(),
        Member(L"ActivePrinter").Get<&Application::GetActivePrinter>(),
        Member(L"Quit").Call<&Application::Quit>(),
    };
    return table;
}

void Application::GetActivePrinter(Invocation& call) { call.ReturnText(ActivePrinterText()); }

void Application::GetVersion(Invocation& call) { call.ReturnText(state_->identity.version); }

void Application::GetBuild(Invocation& call) { call.ReturnLong(state_->identity.build); }

void Application::GetPath(Invocation& call) { call.ReturnText(state_->identity.path); }

void Application::GetVisible(Invocation& call) { call.ReturnBool(state_->visible); }

void Application::PutVisible(Invocation& call) { state_->visible = call.NewValue().Bool(); }

void Application::GetDisplayAlerts(Invocation& call) { call.ReturnBool(state_->displayAlerts); }

void Application::PutDisplayAlerts(Invocation& call) { state_->displayAlerts = call.NewValue().Bool(); }

// The same collection object every time, so that a client sees one identity.
void Application::GetWorkbooks(Invocation& call) { call.ReturnObject(workbooks_); }

// Nothing (a null object) when no workbook is open.
void Application::GetActiveWorkbook(Invocation& call) {
    auto active = state_->books.Active();
    if (!active) {
        call.ReturnObject(nullptr);
        return;
    }
    call.ReturnObject(WorkbookObject::For(state_, active));
}

// A new object on every get, unlike Workbooks.
void Application::GetWorksheetFunction(Invocation& call) { call.ReturnObject(MakeObject<WorksheetFunction>()); }

void Application::GetCommandBars(Invocation& call) { call.ReturnObject(CommandBarNamed(call.Arg(0).String())); }

// Formula, FromReferenceStyle, ToReferenceStyle, ToAbsolute, RelativeTo.
// R1C1 references are resolved from RelativeTo (a range; A1 when not given).
void Application::ConvertFormula(Invocation& call) {
    const std::wstring formula = call.Arg(0).String();
    const int32_t from = call.Arg(1).Long();
    // ToReferenceStyle defaults to FromReferenceStyle, and ToAbsolute defaults to 0, the value
    // when it is not given. For example, Formula "=R1C1" with From 1 and nothing else passes both
    // checks and comes back unchanged.
    const int32_t to = call.Arg(2).Long(from);
    const int32_t absolute = call.Arg(3).Long(0);
    if (absolute < 0 || absolute > 4) throw CallFailure(L"ToAbsolute must be 1, 2, 3 or 4.");
    if ((from != kA1Style && from != kR1C1Style) || (to != kA1Style && to != kR1C1Style))
        throw CallFailure(L"Reference styles are 1 (A1) and -4150 (R1C1).");
    if (from == to && absolute == 0) {
        call.ReturnText(formula);
        return;
    }
    // Every other request that changes the text is refused. A1 to R1C1 ends here, and so does A1
    // to A1 with a ToAbsolute, e.g. (1, 1, 2).
    if (from != kR1C1Style || to != kA1Style)
        throw CallFailure(L"Only formulas in R1C1 style can be converted, and only to A1 style.");

    sheet::CellRef base{1, 1};
    if (!call.Arg(4).IsMissing()) {
        auto relativeTo = OwnObjectOf<RangeObject>(call.Arg(4).Object().Get());
        if (!relativeTo) throw CallFailure(L"RelativeTo must be a range of this application.");
        // Only the top-left cell of RelativeTo is used.
        base = relativeTo->Range().first;
    }
    call.ReturnText(R1C1ToA1(formula, base, static_cast<ReferenceMarks>(absolute)));
}

// Example: 1.5 inches gives 1.5 × 72 = 108 points.
void Application::InchesToPoints(Invocation& call) { call.ReturnDouble(call.Arg(0).Double() * kPointsPerInch); }

// Handles are 32-bit values sign-extended to the pointer size, so a Long
// carries them whole.
void Application::GetHwnd(Invocation& call) {
    call.ReturnLong(static_cast<int32_t>(reinterpret_cast<intptr_t>(window_.Handle())));
}

// Closes every workbook without saving. The process ends as soon as the
// caller releases its last reference.
void Application::Quit(Invocation&) { state_->books.CloseAll(); }

}  // namespace sheetserver
