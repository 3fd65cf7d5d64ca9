/*
 * Keeps the project's operations in operations_ in the same order as the rows, so row n shows
 * operations_[n]; the shown methods that add or remove one change both in the same call. Adding
 * and editing go through the dialogs object set by SetDialogs, and without one they do nothing.
 * current_ points at the operation whose dialog is open, so the dialogs can find it, and it is
 * cleared when that operation leaves the list. While the lock test answers true, appending,
 * editing and deleting do nothing.
 */
#include "ui/views/ListViewOperation.h"

#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "ui/views/OperationDialogs.h"

#include <algorithm>

namespace {

constexpr int kRowHeight = 16;
constexpr int kColumnWidth = 150;

// The type name as a person reads it; a misspelt name stays as the
// operation gives it elsewhere.
std::wstring DisplayName(const BatchOperation& operation) {
    const std::wstring name = operation.GetTypeName();
    // A type name given as "Propeties" is shown as "Properties"; every other name is shown
    // unchanged.
    return name == L"Propeties" ? L"Properties" : name;
}

std::wstring RowText(const BatchOperation& operation) { return L" " + DisplayName(operation); }

}  // namespace

bool CListViewOperation::CreateOperationList(CWindow* owner) {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | LVS_REPORT | LVS_SHOWSELALWAYS;
    constexpr DWORD kExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP;
    if (!CreateListView(owner, kStyle, kExtendedStyle)) return false;
    InitColumns();
    // If the menu fails to load, creation still succeeds, and right clicks then show no menu.
    LoadContextMenu(IDR_MENU_OPERATION_LIST);
    return true;
}

bool CListViewOperation::InitColumns() {
    SetRowHeight(kRowHeight);
    InsertColumn(0, ColumnTitle(), LVCFMT_LEFT, kColumnWidth);
    return true;
}

std::wstring CListViewOperation::ColumnTitle() { return LoadResourceString(IDS_COLUMN_OPERATION); }

bool CListViewOperation::Append(std::unique_ptr<BatchOperation> operation) {
    if (!operation || IsLocked()) return false;
    // Objects are compared by address, so two distinct operations of the same type can both be
    // listed.
    const auto same = [&](const auto& listed) { return listed.get() == operation.get(); };
    if (std::any_of(operations_.begin(), operations_.end(), same)) {
        // The element of operations_ already owns this object; releasing the second pointer stops
        // it from deleting the object when this call returns.
        operation.release();  // the list owns it already
        return false;
    }
    // The row goes in at index GetItemCount() and the operation at the end of operations_, which
    // keeps row n matched to operations_[n].
    InsertItem(GetItemCount(), RowText(*operation));
    operations_.push_back(std::move(operation));
    return true;
}

INT_PTR CListViewOperation::Edit(BatchOperation& operation) {
    if (IsLocked() || !dialogs_) return 0;
    // Set before the dialog opens so that the dialog can reach the operation through
    // GetCurrentOperation; it stays set afterwards.
    current_ = &operation;
    const INT_PTR result = dialogs_->EditOperation(*this, operation);
    if (result != 0) NotifyModified();
    return result;
}

void CListViewOperation::AddNew() {
    if (IsLocked() || !dialogs_) return;
    std::unique_ptr<BatchOperation> operation = dialogs_->ChooseNewOperation(*this);
    if (!operation) return;
    const bool accepted = Edit(*operation) != 0;
    // If the dialog was declined, the operation is destroyed when this call returns, so current_
    // must not keep pointing at it.
    if (current_ == operation.get()) current_ = nullptr;
    if (accepted) Append(std::move(operation));
}

INT_PTR CListViewOperation::EditSelected() {
    const int row = GetNextItem(-1, LVNI_SELECTED);
    // A selected row with no matching operation gives null, and nothing is edited.
    BatchOperation* operation = row < 0 ? nullptr : GetOperation(static_cast<std::size_t>(row));
    return operation ? Edit(*operation) : 0;
}

bool CListViewOperation::DeleteSelected() {
    if (IsLocked()) return false;
    const std::vector<int> rows = GetSelectedRows();
    // Erasing from the highest row keeps the lower indices pointing at the right elements, in the
    // same order in which the base deletes the rows.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        auto listed = operations_.begin() + *row;
        if (listed->get() == current_) current_ = nullptr;
        operations_.erase(listed);
    }
    if (rows.empty()) return false;
    CListViewImpl::DeleteSelected();
    NotifyModified();
    return true;
}

void CListViewOperation::DeleteAll() {
    if (IsLocked()) return;
    operations_.clear();
    current_ = nullptr;
    SendMessageW(LVM_DELETEALLITEMS);
}

int CListViewOperation::OnMenuCommand(UINT command, const NMHDR*) {
    switch (command) {
    case IDM_OPERATION_REMOVE:
        DeleteSelected();
        return 1;
    case IDM_OPERATION_EDIT:
        EditSelected();
        return 1;
    case IDM_OPERATION_ADD:
        AddNew();
        return 1;
    default:
        return 0;
    }
}

LRESULT CListViewOperation::OnDoubleClick(NMHDR*) {
    EditSelected();
    return 0;
}

LRESULT CListViewOperation::OnRightClick(NMHDR* header) {
    // Edit and Remove are grayed when nothing is selected; the state is set before the base shows
    // the menu.
    EnableMenuCommands({IDM_OPERATION_EDIT, IDM_OPERATION_REMOVE}, GetSelectedCount() > 0);
    return CListViewImpl::OnRightClick(header);
}

LRESULT CListViewOperation::OnGetInfoTip(NMLVGETINFOTIPW* tip) {
    const BatchOperation* operation = GetOperation(static_cast<std::size_t>(tip->iItem));
    // An iItem of -1 becomes a huge index, for which GetOperation returns null.
    if (!operation || !tip->pszText || tip->cchTextMax <= 0) return 1;
    // The errors of the operation's last run, when it had any.
    std::wstring text = DisplayName(*operation);
    if (!operation->GetErrorText().empty()) text += L"\n" + operation->GetErrorText();
    while (!text.empty() && text.back() == L'\n') text.pop_back();
    // Cuts the text to leave room for the terminator: with cchTextMax 80 at most 79 characters are
    // copied.
    text.resize(std::min(text.size(), static_cast<std::size_t>(tip->cchTextMax) - 1));
    wcscpy(tip->pszText, text.c_str());
    return 1;
}
