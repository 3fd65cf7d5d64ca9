/*
 * Turns the list-view notifications sent by this list into calls of virtual slots, so a derived
 * list overrides only the events it handles and the rest answer the defaults below. A right click
 * shows sub-menu 0 of the loaded context menu and passes the chosen command straight back to
 * OnMenuCommand. The class owns two resources, the context menu and the image list that sets the
 * row height, and keeps a counter so that pauses of repainting can nest.
 */
#include "ui/views/ListViewImpl.h"

#include "ui/framework/ResourceModule.h"

LRESULT CListViewImpl::OnNotify(WPARAM, LPARAM lParam) {
    if (!IsFromThisControl(lParam)) return 0;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case NM_CLICK:
        return OnClick(header);
    case NM_DBLCLK:
        return OnDoubleClick(header);
    case NM_RCLICK:
        return OnRightClick(header);
    case NM_RDBLCLK:
        return OnRightDoubleClick(header);
    case NM_SETFOCUS:
        return OnSetFocus(header);
    case NM_KILLFOCUS:
        return OnKillFocus(header);
    case NM_HOVER:
        return OnHover(header);
    case LVN_ITEMCHANGED:
        // Each cast depends on the code: for these notifications lParam points at a larger
        // structure that begins with the NMHDR.
        return OnItemChanged(reinterpret_cast<NMLISTVIEW*>(lParam));
    case LVN_COLUMNCLICK:
        return OnColumnClick(reinterpret_cast<NMLISTVIEW*>(lParam));
    case LVN_KEYDOWN:
        return OnKeyDown(reinterpret_cast<NMLVKEYDOWN*>(lParam));
    case LVN_GETINFOTIPW:
        return OnGetInfoTip(reinterpret_cast<NMLVGETINFOTIPW*>(lParam));
    case LVN_BEGINLABELEDITW:
        return OnBeginLabelEdit(reinterpret_cast<NMLVDISPINFOW*>(lParam));
    case LVN_ENDLABELEDITW:
        return OnEndLabelEdit(reinterpret_cast<NMLVDISPINFOW*>(lParam));
    default:
        return 0;
    }
}

int CListViewImpl::OnMenuCommand(UINT, const NMHDR*) { return 1; }

LRESULT CListViewImpl::OnClick(NMHDR*) { return 0; }
LRESULT CListViewImpl::OnDoubleClick(NMHDR*) { return 0; }
LRESULT CListViewImpl::OnRightDoubleClick(NMHDR*) { return 0; }
LRESULT CListViewImpl::OnHover(NMHDR*) { return 0; }
LRESULT CListViewImpl::OnSetFocus(NMHDR*) { return 0; }
LRESULT CListViewImpl::OnKillFocus(NMHDR*) { return 0; }
LRESULT CListViewImpl::OnBeginLabelEdit(NMLVDISPINFOW*) { return 0; }
LRESULT CListViewImpl::OnEndLabelEdit(NMLVDISPINFOW*) { return 0; }
LRESULT CListViewImpl::OnColumnClick(NMLISTVIEW*) { return 0; }
LRESULT CListViewImpl::OnItemChanged(NMLISTVIEW*) { return 1; }
LRESULT CListViewImpl::OnGetInfoTip(NMLVGETINFOTIPW*) { return 1; }

LRESULT CListViewImpl::OnRightClick(NMHDR* header) {
    // Without a loaded menu, or a menu without sub-menu 0, no menu is shown and the click answers
    // 0.
    HMENU popup = contextMenu_ ? GetSubMenu(contextMenu_.get(), 0) : nullptr;
    if (!popup) return 0;
    RECT bounds{};
    GetWindowRect(&bounds);
    // ptAction is relative to the list, so adding the window's top-left corner gives screen
    // coordinates for TrackPopupMenu; any other code puts the menu at that corner.
    POINT at{bounds.left, bounds.top};
    if (header->code == NM_RCLICK) {
        const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
        at.x += activate->ptAction.x;
        at.y += activate->ptAction.y;
    }
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, so the command reaches
    // OnMenuCommand directly; 0 means the menu was dismissed.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, GetHandle(), nullptr));
    if (command != 0) OnMenuCommand(command, header);
    return 0;
}

LRESULT CListViewImpl::OnKeyDown(NMLVKEYDOWN* key) {
    // GetKeyState is negative while the key is held down, so only Ctrl+A selects; a plain A does
    // nothing here.
    if (key->wVKey == 'A' && GetKeyState(VK_CONTROL) < 0) SelectAll();
    return 0;
}

bool CListViewImpl::DeleteSelected() {
    const std::vector<int> rows = GetSelectedRows();
    // Deleting from the highest index keeps the lower indices valid: for rows {1, 3}, deleting 1
    // first would shift row 3 to 2 and delete the wrong row.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) DeleteItem(*row);
    return !rows.empty();
}

void CListViewImpl::DeleteAll() {
    for (int row = GetItemCount() - 1; row >= 0; --row) DeleteItem(row);
}

void CListViewImpl::SetRowHeight(int height) {
    // The list must not destroy an image list that this object owns.
    const LONG_PTR style = GetWindowLongPtrW(GetHandle(), GWL_STYLE);
    if (!(style & LVS_SHAREIMAGELISTS)) SetWindowLongPtrW(GetHandle(), GWL_STYLE, style | LVS_SHAREIMAGELISTS);
    // The list sizes its rows to the height of the small images, so a 1-pixel-wide list of
    // `height` pixels sets the row height without showing anything.
    UniqueImageList images(ImageList_Create(1, height, ILC_COLOR | ILC_MASK, 0, 1));
    SendMessageW(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.get()));
    // The old list is released only after the control holds the new one, so the control never
    // refers to a destroyed list.
    rowHeightImages_ = std::move(images);
}

bool CListViewImpl::LoadContextMenu(UINT menuId) {
    contextMenu_.reset(LoadResourceMenu(menuId));
    return contextMenu_ != nullptr;
}

std::vector<int> CListViewImpl::GetSelectedRows() const {
    std::vector<int> rows;
    // Starting at -1 finds the first selected row, and each search continues after the previous
    // one, which keeps the rows ascending.
    for (int row = GetNextItem(-1, LVNI_SELECTED); row != -1; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

// Index -1 applies the state to every row.
void CListViewImpl::SelectAll() { SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }

void CListViewImpl::EnableMenuCommands(std::initializer_list<UINT> commands, bool enable) {
    if (!contextMenu_) return;
    for (UINT command : commands)
        EnableMenuItem(contextMenu_.get(), command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

bool CListViewImpl::SetColumnTitle(int column, const std::wstring& title) {
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = const_cast<LPWSTR>(title.c_str());
    return SendMessageW(LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header)) != FALSE;
}

void CListViewImpl::PauseRedraw() {
    // Only the first of nested pauses stops repainting: Pause, Pause, Resume leaves the count at 1
    // and the list still frozen.
    if (redrawPauses_++ == 0) SendMessageW(WM_SETREDRAW, FALSE);
}

void CListViewImpl::ResumeRedraw() {
    // A Resume without a matching Pause is ignored, so the count never drops below 0.
    if (redrawPauses_ == 0 || --redrawPauses_ > 0) return;
    SendMessageW(WM_SETREDRAW, TRUE);
    // Turning redraw back on does not repaint by itself, so the whole list is invalidated and its
    // background erased.
    InvalidateRect(GetHandle(), nullptr, TRUE);
}
