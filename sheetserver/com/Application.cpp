#include "Application.h"

#include "Invocation.h"

namespace sheetserver {

Application::Application(ServerIdentity identity)
    : state_(std::make_shared<InstanceState>(InstanceState{.identity = std::move(identity)})),
      workbooks_(MakeObject<Workbooks>(state_)) {}

const MemberTable& Application::Members() const {
    static const MemberTable table{
        Member(L"Version").Get<&Application::GetVersion>(),
        Member(L"Build").Get<&Application::GetBuild>(),
        Member(L"Path").Get<&Application::GetPath>(),
        Member(L"Visible").Get<&Application::GetVisible>().Put<&Application::PutVisible>(),
        Member(L"DisplayAlerts").Get<&Application::GetDisplayAlerts>().Put<&Application::PutDisplayAlerts>(),
        Member(L"Workbooks").Get<&Application::GetWorkbooks>(),
        Member(L"Hwnd").Get<&Application::GetHwnd>(),
        Member(L"Quit").Call<&Application::Quit>(),
    };
    return table;
}

void Application::GetVersion(Invocation& call) { call.ReturnText(state_->identity.version); }

void Application::GetBuild(Invocation& call) { call.ReturnLong(state_->identity.build); }

void Application::GetPath(Invocation& call) { call.ReturnText(state_->identity.path); }

void Application::GetVisible(Invocation& call) { call.ReturnBool(state_->visible); }

void Application::PutVisible(Invocation& call) { state_->visible = call.NewValue().Bool(); }

void Application::GetDisplayAlerts(Invocation& call) { call.ReturnBool(state_->displayAlerts); }

void Application::PutDisplayAlerts(Invocation& call) { state_->displayAlerts = call.NewValue().Bool(); }

// The same collection object every time, so that a client sees one identity.
void Application::GetWorkbooks(Invocation& call) { call.ReturnObject(workbooks_); }

// Handles are 32-bit values sign-extended to the pointer size, so a Long
// carries them whole.
void Application::GetHwnd(Invocation& call) {
    call.ReturnLong(static_cast<int32_t>(reinterpret_cast<intptr_t>(window_.Handle())));
}

// The instance has no user interface and nothing of its own to shut down:
// the process ends as soon as the caller releases its last reference.
void Application::Quit(Invocation&) {}

}  // namespace sheetserver
