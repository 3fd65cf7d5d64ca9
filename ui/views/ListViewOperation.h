// The project's operations in the order the runner applies them: one row
// per operation, " " followed by its type name. The list owns the
// operations; the editing dialogs find the one they edit through it.
#pragma once
#include "engine/BatchOperation.h"
#include "ui/views/ListViewImpl.h"

#include <memory>
#include <vector>

class IOperationDialogs;

class CListViewOperation : public CListViewImpl {
public:
    using CListViewImpl::CListViewImpl;

    // Report view with grid lines, full-row selection and info tips; the
    // "Operation" column; context menu 602.
    bool CreateOperationList(CWindow* owner);
    bool InitColumns() override;
    // The column title again, after a language change.
    void RetitleColumns() { SetColumnTitle(0, ColumnTitle()); }
    void SetDialogs(IOperationDialogs* dialogs) { dialogs_ = dialogs; }

    // Appends and shows the operation; false for null or for an object that
    // is listed already.
    bool Append(std::unique_ptr<BatchOperation> operation);
    // Opens the operation's dialog; marks the project modified when the user
    // accepted. Returns the dialog's result.
    INT_PTR Edit(BatchOperation& operation);
    // The chooser, then the new operation's dialog; the operation joins the
    // end of the list only when both were confirmed.
    void AddNew();
    // Edits the first selected operation; 0 when none is selected.
    INT_PTR EditSelected();

    bool DeleteSelected() override;
    void DeleteAll() override;

    std::size_t GetOperationCount() const { return operations_.size(); }
    BatchOperation* GetOperation(std::size_t index) const {
        return index < operations_.size() ? operations_[index].get() : nullptr;
    }
    // The operation whose dialog is open or was opened last; null when none.
    BatchOperation* GetCurrentOperation() const { return current_; }

    int OnMenuCommand(UINT command, const NMHDR* header) override;
    LRESULT OnDoubleClick(NMHDR* header) override;
    LRESULT OnRightClick(NMHDR* header) override;
    LRESULT OnGetInfoTip(NMLVGETINFOTIPW* tip) override;

private:
    static std::wstring ColumnTitle();

    std::vector<std::unique_ptr<BatchOperation>> operations_;
    BatchOperation* current_ = nullptr;  // not owned
    IOperationDialogs* dialogs_ = nullptr;
};
