// The report-style list shared by every list of the program: list-view
// notifications become virtual operations, a context menu from the resource
// module offers the list's commands, and a one-pixel image list fixes the
// row height.
#pragma once
#include "ui/framework/ListView.h"
#include "ui/framework/UniqueHandles.h"

#include <functional>
#include <string>
#include <vector>

class CListViewImpl : public CListView {
public:
    using CListView::CListView;

    // Dispatches the notifications of this list's own window; others
    // answer 0.
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

    // A command of the context menu (or of the main window's menu for this
    // list). Base: 1.
    virtual int OnMenuCommand(UINT command, const NMHDR* header);
    virtual bool InitColumns() { return true; }

    // The slots of the notifications. Base: nothing, answer 0; OnItemChanged
    // and OnGetInfoTip answer 1.
    virtual LRESULT OnClick(NMHDR* header);
    // Shows sub-menu 0 of the context menu at the click point and runs the
    // chosen command (none when dismissed); answers 0.
    virtual LRESULT OnRightClick(NMHDR* header);
    virtual LRESULT OnDoubleClick(NMHDR* header);
    virtual LRESULT OnRightDoubleClick(NMHDR* header);
    virtual LRESULT OnHover(NMHDR* header);
    virtual LRESULT OnSetFocus(NMHDR* header);
    virtual LRESULT OnKillFocus(NMHDR* header);
    virtual LRESULT OnBeginLabelEdit(NMLVDISPINFOW* info);
    virtual LRESULT OnEndLabelEdit(NMLVDISPINFOW* info);
    // Ctrl+A selects every row; answers 0.
    virtual LRESULT OnKeyDown(NMLVKEYDOWN* key);
    virtual LRESULT OnColumnClick(NMLISTVIEW* change);
    virtual LRESULT OnItemChanged(NMLISTVIEW* change);
    virtual LRESULT OnGetInfoTip(NMLVGETINFOTIPW* tip);

    // Deletes the selected rows, last first; false when none was selected.
    virtual bool DeleteSelected();
    virtual void DeleteAll();
    // Replaces the small image list with an empty one `height` pixels high.
    virtual void SetRowHeight(int height);

    // Replaces the context menu with the menu of the resource module.
    bool LoadContextMenu(UINT menuId);
    HMENU GetContextMenu() const { return contextMenu_.get(); }

    // Many rows at once: the list repaints once when the last pause ends
    // instead of after every row.
    void PauseRedraw();
    void ResumeRedraw();

    // Sets the header text of a column.
    bool SetColumnTitle(int column, const std::wstring& title);

    // The selected rows, ascending.
    std::vector<int> GetSelectedRows() const;
    void SelectAll();

    // Called whenever the list changes the project (the main window marks
    // its project unsaved); lists outside the main window have none.
    void SetModifiedHandler(std::function<void()> handler) { modified_ = std::move(handler); }
    // While the test answers true (a run reads the project), commands that
    // change the list's content do nothing.
    void SetLockTest(std::function<bool()> locked) { locked_ = std::move(locked); }
    bool IsLocked() const { return locked_ && locked_(); }

protected:
    void NotifyModified() const {
        if (modified_) modified_();
    }
    // Grays or enables the context menu's commands.
    void EnableMenuCommands(std::initializer_list<UINT> commands, bool enable);

private:
    UniqueMenu contextMenu_;
    UniqueImageList rowHeightImages_;
    std::function<void()> modified_;
    std::function<bool()> locked_;
    int redrawPauses_ = 0;
};
