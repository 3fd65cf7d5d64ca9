/*
 * Edits a Replace operation in a two-column list view that holds the pairs while the dialog is
 * open. InitValues fills the list from the operation. Add, edit and remove (buttons, context menu,
 * double click, Delete key) and loading a pairs file change only the rows. OnOK reads every row
 * back and checks each pair against the operation's own rule. Only when all pairs pass does it
 * write the pairs, the match options and the apply-to settings; Cancel leaves the operation as it
 * was.
 */
#include "dialogs/DialogOperationReplace.h"

#include "dialogs/DialogReplacePair.h"
#include "dialogs/OpenFileChoice.h"
#include "dialogs/ReplacePairsFile.h"
#include "dialogs/WarningBox.h"
#include "resources/resource.h"
#include "ui/framework/BalloonTip.h"
#include "ui/framework/ResourceModule.h"

#include <vector>

namespace {

constexpr int kValueColumn = 0;
constexpr int kReplacementColumn = 1;
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 16;
constexpr int kTipWidth = 300;

// Whether a project file holds the pair as typed, by the operation's own
// rules.
bool IsStorablePair(const ReplacementPair& pair) {
    // A throwaway operation applies exactly the operation's CheckStorable rule without touching
    // the one being edited. The problem text is discarded.
    BatchOperationReplace probe;
    probe.AddPair(pair.Value, pair.Replacement);
    std::wstring problem;
    return probe.CheckStorable(problem);
}

}  // namespace

CDialogOperationReplace::CDialogOperationReplace(CWindow* owner, BatchOperationReplace& operation)
    : CDialog(IDD_OPERATION_REPLACE, owner), operation_(operation), pairs_(IDC_REPLACE_PAIRS),
      whole_(IDC_REPLACE_WHOLE), part_(IDC_REPLACE_PART), matchCase_(IDC_REPLACE_MATCH_CASE),
      applyTo_(IDC_REPLACE_WORKBOOKS, IDC_REPLACE_WORKSHEET, IDC_REPLACE_SHEET_NAME, IDC_REPLACE_RANGE,
               CApplyToGroup::NeitherChecked::KeepFields) {}

INT_PTR CDialogOperationReplace::OnInitDialog(WPARAM, LPARAM) {
    for (CControl* control : {static_cast<CControl*>(&pairs_), static_cast<CControl*>(&whole_),
                              static_cast<CControl*>(&part_), static_cast<CControl*>(&matchCase_)}) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    applyTo_.Attach(*this);
    return 1;
}

INT_PTR CDialogOperationReplace::InitValues(WPARAM wParam, LPARAM lParam) {
    CreateLoadTip();
    InitPairList();
    for (const ReplacementPair& pair : operation_.GetPairs()) AppendRow(pair.Value, pair.Replacement);
    // Each radio button is set on its own from the stored look-at value, so a value that is
    // neither whole nor part leaves both unchecked.
    whole_.SetCheck(operation_.GetLookAt() == BatchOperationReplace::kLookAtWhole ? BST_CHECKED : BST_UNCHECKED);
    part_.SetCheck(operation_.GetLookAt() == BatchOperationReplace::kLookAtPart ? BST_CHECKED : BST_UNCHECKED);
    matchCase_.SetCheck(operation_.GetMatchCase() ? BST_CHECKED : BST_UNCHECKED);
    applyTo_.Show(operation_);
    return CDialog::InitValues(wParam, lParam);
}

// A balloon tip over "Load From File" that says what the file must hold.
void CDialogOperationReplace::CreateLoadTip() {
    CreateBalloonTip(GetHandle(), GetDlgItem(GetHandle(), IDC_REPLACE_LOAD), LoadResourceString(IDS_TIP_LOAD_PAIRS),
                     kTipWidth);
}

void CDialogOperationReplace::InitPairList() {
    pairs_.SetExtendedStyle(0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP);
    // An empty image list one pixel wide sets the row height.
    rowHeight_.reset(ImageList_Create(1, kRowHeight, ILC_COLOR, 0, 1));
    pairs_.SendMessageW(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(rowHeight_.get()));
    pairs_.InsertColumn(kValueColumn, LoadResourceString(IDS_COLUMN_VALUE), LVCFMT_LEFT, kColumnWidth);
    pairs_.InsertColumn(kReplacementColumn, LoadResourceString(IDS_COLUMN_REPLACEMENT), LVCFMT_LEFT, kColumnWidth,
                        kReplacementColumn);
}

void CDialogOperationReplace::AppendRow(const std::wstring& value, const std::wstring& replacement) {
    // Inserting at the current count appends the row. A failed insert returns -1, and then no
    // replacement text is written.
    const int row = pairs_.InsertItem(pairs_.GetItemCount(), value);
    if (row >= 0) pairs_.SetItemText(row, kReplacementColumn, replacement);
}

INT_PTR CDialogOperationReplace::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    switch (id) {
    case IDC_REPLACE_ADD:
        AddPair();
        return 1;
    case IDC_REPLACE_LOAD:
        ChoosePairsFile();
        return 1;
    default:
        if (applyTo_.OnCommand(id)) return 1;
        return RouteOkCancel(wParam);
    }
}

INT_PTR CDialogOperationReplace::OnNotify(WPARAM, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other controls are left unhandled by returning 0.
    if (header->hwndFrom != pairs_.GetHandle()) return 0;
    switch (header->code) {
    case NM_RCLICK:
        ShowPairMenu(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->ptAction);
        break;
    case NM_DBLCLK:
        EditSelectedPair();
        break;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_DELETE) RemoveSelectedPairs();
        break;
    }
    return 0;
}

void CDialogOperationReplace::ShowPairMenu(POINT clientPoint) {
    UniqueMenu menu(LoadResourceMenu(IDR_MENU_REPLACE_PAIRS));
    if (!menu) return;
    ClientToScreen(pairs_.GetHandle(), &clientPoint);
    // With TPM_RETURNCMD the chosen command is returned rather than posted as WM_COMMAND, so it is
    // handled right here. A dismissed menu returns 0, which matches no case.
    const UINT command = TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_RETURNCMD, clientPoint.x, clientPoint.y, 0,
                                        GetHandle(), nullptr);
    switch (command) {
    case IDM_PAIR_REMOVE:
        RemoveSelectedPairs();
        break;
    case IDM_PAIR_ADD:
        AddPair();
        break;
    case IDM_PAIR_EDIT:
        EditSelectedPair();
        break;
    }
}

void CDialogOperationReplace::AddPair() {
    CDialogReplacePair item(this, L"", L"");
    if (item.DoModal() == 1) AppendRow(item.Value(), item.Replacement());
}

void CDialogOperationReplace::EditSelectedPair() {
    // Editing acts only on exactly one selected row; with none or several selected, nothing
    // happens.
    if (pairs_.GetSelectedCount() != 1) return;
    const int row = pairs_.GetNextItem(-1, LVNI_SELECTED);
    CDialogReplacePair item(this, pairs_.GetItemText(row, kValueColumn), pairs_.GetItemText(row, kReplacementColumn));
    if (item.DoModal() != 1) return;
    pairs_.SetItemText(row, kValueColumn, item.Value());
    pairs_.SetItemText(row, kReplacementColumn, item.Replacement());
}

void CDialogOperationReplace::RemoveSelectedPairs() {
    std::vector<int> rows;
    // The selected rows are collected in ascending order first, because deleting during the walk
    // would shift the indexes GetNextItem continues from.
    for (int row = pairs_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = pairs_.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    // Rows are deleted from the highest index down, so each deletion leaves the lower indexes
    // still to delete valid. For example, rows 1, 3 and 4 are removed as 4, 3, 1.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) pairs_.DeleteItem(*row);
}

void CDialogOperationReplace::ChoosePairsFile() {
    // Filter patterns the open dialog matches; the product's own names.
    static constexpr wchar_t kFilter[] =
        L"Excel Files(*.xls;*.xlsx;*.xlsm;*.xlw)\0*.xls;*.xlsx;*.xlsm;*.xlw\0"
        L"Text File(*.txt;*.csv)\0*.txt;*.csv\0";
    if (const auto path = ChooseFileToOpen(GetHandle(), kFilter)) AppendPairsFromFile(*path);
}

void CDialogOperationReplace::AppendPairsFromFile(const std::wstring& path) {
    std::vector<ReplacementPair> loaded;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const PairsFileResult result = LoadPairsFile(path, loaded);
    SetCursor(previous);
    switch (result) {
    case PairsFileResult::Loaded:
        // Loaded pairs are appended after the existing rows rather than replacing them. They are
        // checked only on OK.
        for (const ReplacementPair& pair : loaded) AppendRow(pair.Value, pair.Replacement);
        break;
    case PairsFileResult::NotTwoColumns:
        ShowWarning(GetHandle(), warnings::kPairsFileFormat);
        break;
    case PairsFileResult::NotOpened:
        ShowWarning(GetHandle(), warnings::kPairsFileUnreadable, path);
        break;
    }
}

int CDialogOperationReplace::OnOK() {
    // The apply-to check runs first, so an empty sheet name is reported before any pair row is
    // read.
    if (!applyTo_.Validate(GetHandle())) return 0;
    // Rows are read back in list order, so the operation's pairs keep the order shown.
    std::vector<ReplacementPair> pairs(static_cast<std::size_t>(pairs_.GetItemCount()));
    for (int row = 0; row < static_cast<int>(pairs.size()); ++row) {
        ReplacementPair& pair = pairs[static_cast<std::size_t>(row)];
        pair = {pairs_.GetItemText(row, kValueColumn), pairs_.GetItemText(row, kReplacementColumn)};
        if (!IsStorablePair(pair)) {
            // Show the user which row it is.
            pairs_.SetItemState(-1, 0, LVIS_SELECTED);
            pairs_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            pairs_.SendMessageW(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
            ShowWarning(GetHandle(), warnings::kPairNotStorable, pair.Value);
            // Nothing has been written to the operation yet, so a refusal leaves it as it was.
            return 0;
        }
    }
    applyTo_.Store(operation_);
    operation_.SetPairs(std::move(pairs));
    // Any state other than Whole checked, including neither button checked, stores part matching.
    operation_.SetLookAt(whole_.GetCheck() == BST_CHECKED ? BatchOperationReplace::kLookAtWhole
                                                          : BatchOperationReplace::kLookAtPart);
    operation_.SetMatchCase(matchCase_.GetCheck() == BST_CHECKED);
    return EndModal(1);
}

int CDialogOperationReplace::OnCancel() { return EndModal(0); }
