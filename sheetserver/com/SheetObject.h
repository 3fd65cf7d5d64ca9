// What worksheets and chart sheets answer alike: Name, Index, Visible,
// Delete and SaveAs. Each registers itself as the sheet's object while it
// lives.
#pragma once

#include "DispatchObject.h"
#include "InstanceState.h"
#include "SheetHandle.h"

#include <memory>

namespace sheetserver {

class SheetObject : public DispatchObject {
protected:
    SheetObject(std::shared_ptr<InstanceState> state, SheetHandle sheet);
    ~SheetObject() override;

    void GetName(Invocation& call);
    void PutName(Invocation& call);
    void GetIndex(Invocation& call);
    void GetVisible(Invocation& call);
    void GetParent(Invocation& call);
    // Refuses to delete the workbook's last visible sheet.
    void Delete(Invocation& call);
    void DeleteSheet();
    void Rename(const std::wstring& name);
    // The one-sheet formats (CSV, text, web page) write this sheet alone;
    // the workbook formats write the whole workbook.
    void SaveAs(Invocation& call);

    const std::shared_ptr<InstanceState>& State() const { return state_; }
    const SheetHandle& Handle() const { return sheet_; }

private:
    std::shared_ptr<InstanceState> state_;
    SheetHandle sheet_;
};

}  // namespace sheetserver
