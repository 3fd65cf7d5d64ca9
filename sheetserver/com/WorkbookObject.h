// The Workbook object: one open workbook, its sheet collections, saving and
// closing.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"

#include <memory>

namespace sheetserver {

class WorkbookObject final : public DispatchObject {
public:
    // The object that stands for the workbook: the one a client already
    // holds, or a new one.
    static ComRef<WorkbookObject> For(const std::shared_ptr<InstanceState>& state,
                                      const std::shared_ptr<OpenBook>& book);

    WorkbookObject(std::shared_ptr<InstanceState> state, std::shared_ptr<OpenBook> book);
    ~WorkbookObject() override;

protected:
    const MemberTable& Members() const override;

private:
    OpenBook& Book() const;

    void GetName(Invocation& call);
    void GetPath(Invocation& call);
    void GetFullName(Invocation& call);
    void GetWorksheets(Invocation& call);
    void GetSheets(Invocation& call);
    void GetCharts(Invocation& call);
    void Save(Invocation& call);
    void SaveAs(Invocation& call);
    void Close(Invocation& call);
    void Activate(Invocation& call);
    void GetBuiltinDocumentProperties(Invocation& call);
    void PrintOut(Invocation& call);
    void ExportAsFixedFormat(Invocation& call);

    std::shared_ptr<InstanceState> state_;
    std::shared_ptr<OpenBook> book_;
};

}  // namespace sheetserver
