// The Application object: what a client gets from CoCreateInstance on the
// server's class. One per server process.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"
#include "InstanceWindow.h"
#include "Workbooks.h"

#include <memory>

namespace sheetserver {

class Application final : public DispatchObject {
public:
    explicit Application(ServerIdentity identity);

protected:
    // Gives the table that maps the names clients use to the handlers below.
    const MemberTable& Members() const override;

private:
    void GetVersion(Invocation& call);
    void GetBuild(Invocation& call);
    void GetPath(Invocation& call);
    void GetVisible(Invocation& call);
    void PutVisible(Invocation& call);
    void GetDisplayAlerts(Invocation& call);
    void PutDisplayAlerts(Invocation& call);
    void GetWorkbooks(Invocation& call);
    void GetActiveWorkbook(Invocation& call);
    void GetWorksheetFunction(Invocation& call);
    void GetCommandBars(Invocation& call);
    void ConvertFormula(Invocation& call);
    void InchesToPoints(Invocation& call);
    void GetHwnd(Invocation& call);
    void GetActivePrinter(Invocation& call);
    void Quit(Invocation& call);

    // Shared with workbooks_ and the workbook objects handed out. It is declared before workbooks_
    // because the constructor builds that collection from it.
    std::shared_ptr<InstanceState> state_;
    ComRef<Workbooks> workbooks_;
    // Source of the handle GetHwnd reports.
    InstanceWindow window_;
};

}  // namespace sheetserver
