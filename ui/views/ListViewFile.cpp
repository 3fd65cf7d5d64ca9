/*
 * Drives the project's file list, a report view with check boxes whose rows mirror a vector of
 * CBatchFile entries. A set of paths rejects duplicates. Files come in through the open dialog, a
 * folder walk or AddEntry, and each entry's list index is kept equal to its position in the vector
 * and its row. The filling_ flag mutes OnItemChanged while code changes the rows, so only the
 * user's clicks mark the project modified. Context-menu commands add, remove, check, reset and
 * open files, targets and folders; the adding, removing and resetting ones do nothing while the
 * list is locked.
 */
#include "ui/views/ListViewFile.h"

#include "automation/ExcelIdentity.h"
#include "engine/StatusWords.h"
#include "resources/resource.h"
#include "ui/framework/FileDialogHook.h"
#include "ui/framework/ResourceModule.h"
#include "ui/views/DialogSelectTarget.h"
#include "util/FileTypes.h"
#include "util/FolderChooser.h"
#include "util/Paths.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

namespace {

constexpr int kRowHeight = 16;
// The open dialog's buffer, in characters, gives room for many selected names at once.
constexpr std::size_t kOpenFileBufferLength = 266240;
// An upper bound on the info tip, its NUL included.
constexpr std::size_t kInfoTipLength = 1024;

// The filter of the add-files dialog: name and pattern pairs, each ended
// by a NUL, the whole ended by another.
std::wstring AddFilesFilter(CListViewFile::Mode mode) {
    // A stored version of 12 or more lists the newer workbook extensions as well.
    const bool modern = StoredExcelVersion() >= 12;
    std::wstring filter;
    auto add = [&filter](const wchar_t* name, const wchar_t* pattern) {
        filter.append(name).push_back(L'\0');
        filter.append(pattern).push_back(L'\0');
    };
    if (modern)
        add(L"Excel Files(*.xls;*.xlsx;*.xlw;*.xlsm;*.xlsb)", L"*.xlsx;*.xls;*.xlw;*.xlsm;*.xlsb");
    else
        add(L"Excel Files(*.xls;*.xlw)", L"*.xls;*.xlw");
    // Text files are offered only in Importer mode.
    if (mode == CListViewFile::Mode::Importer)
        add(modern ? L"Text File(*.txt;*.csv;*.prn)" : L"Text File(*.prn;*.txt;*.csv)", L"*.txt;*.prn;*.csv");
    return filter;
}

void ShellOpen(const wchar_t* verb, const std::wstring& path) {
    ShellExecuteW(nullptr, verb, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::wstring FolderOf(const std::wstring& path) {
    std::wstring folder;
    SplitPath(path, &folder, nullptr);
    return folder;
}

}  // namespace

bool CListViewFile::CreateFileList(CWindow* owner) {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | LVS_REPORT | LVS_SHOWSELALWAYS;
    constexpr DWORD kExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_INFOTIP;
    // Columns and the context menu are set up only once the view window exists.
    if (!CreateListView(owner, kStyle, kExtendedStyle)) return false;
    InitColumns();
    LoadContextMenu(IDR_MENU_FILE_LIST);
    return true;
}

bool CListViewFile::InitColumns() {
    SetRowHeight(kRowHeight);
    // The column indices fix the order. The target column is added only when HasTargetColumn
    // allows it, and RetitleColumns checks the same condition.
    InsertColumn(kColumnFile, LoadResourceString(IDS_COLUMN_FILE), LVCFMT_LEFT, 150);
    InsertColumn(kColumnPath, LoadResourceString(IDS_COLUMN_PATH), LVCFMT_LEFT, 150);
    InsertColumn(kColumnStatus, LoadResourceString(IDS_COLUMN_STATUS), LVCFMT_LEFT, 80);
    if (HasTargetColumn()) InsertColumn(kColumnTarget, LoadResourceString(IDS_COLUMN_TARGET_FILE), LVCFMT_LEFT, 280);
    return true;
}

// Reloads the column titles from the current resource module without rebuilding the columns, so a
// language change keeps the rows.
void CListViewFile::RetitleColumns() {
    SetColumnTitle(kColumnFile, LoadResourceString(IDS_COLUMN_FILE));
    SetColumnTitle(kColumnPath, LoadResourceString(IDS_COLUMN_PATH));
    SetColumnTitle(kColumnStatus, LoadResourceString(IDS_COLUMN_STATUS));
    if (HasTargetColumn()) SetColumnTitle(kColumnTarget, LoadResourceString(IDS_COLUMN_TARGET_FILE));
}

bool CListViewFile::AddFiles() {
    if (IsLocked()) return false;
    const std::wstring filter = AddFilesFilter(mode_);
    std::wstring buffer(kOpenFileBufferLength, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetHandle();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    dialog.lpfnHook = CentreFileDialogHook;
    if (!GetOpenFileNameW(&dialog)) return false;

    // One file: the whole path. Several: the folder, then the names, each
    // ended by a NUL, the list ended by another.
    std::wstring folder(buffer.c_str(), dialog.nFileOffset);
    // With several files, "C:\a", NUL, "x.xls", NUL, "y.xls", NUL, NUL gives nFileOffset 5. The
    // folder then takes "C:\a" plus a NUL, and the NUL is dropped. With one file, "C:\a\b.xls"
    // gives offset 5 and the folder "C:\a\".
    if (!folder.empty() && folder.back() == L'\0') folder.pop_back();
    // With one file, the loop stops after the first name because the zero-filled buffer has a
    // second NUL after the path.
    for (const wchar_t* name = buffer.c_str() + dialog.nFileOffset; *name; name += wcslen(name) + 1)
        AddFile(name, folder);
    return true;
}

bool CListViewFile::AddFolder() {
    if (IsLocked()) return false;
    std::wstring folder;
    if (!ChooseFolder(folder)) return false;
    // Yes means the sub-folders are walked too.
    const int answer = MessageBoxW(GetOwnerHandle(), LoadResourceString(IDS_ADD_FOLDER_RECURSIVE).c_str(),
                                   LoadResourceString(IDS_ADD_FOLDER_CAPTION).c_str(), MB_YESNO | MB_ICONQUESTION);
    return AddFolderFiles(folder, answer == IDYES);
}

bool CListViewFile::AddFolderFiles(const std::wstring& folder, bool recursive) {
    const std::size_t before = files_.size();
    // Redraw is paused for the whole walk, since every added file appends a row.
    PauseRedraw();
    std::vector<std::wstring> pending{folder};
    // A stack of folders still to search replaces recursion, so deep trees do not deepen the call
    // stack.
    while (!pending.empty()) {
        const std::wstring current = std::move(pending.back());
        pending.pop_back();
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW(JoinPath(current, L"*.*").c_str(), &found);
        // A folder that cannot be searched is skipped, and the walk goes on.
        if (search == INVALID_HANDLE_VALUE) continue;
        std::vector<std::wstring> subFolders;
        do {
            // Skips "." and "..", along with any other entry whose name begins with a dot.
            if (found.cFileName[0] == L'.') continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (recursive) subFolders.push_back(JoinPath(current, found.cFileName));
            } else if (IsSupportedFileType(found.cFileName)) {
                AddFile(found.cFileName, current);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        // Sub-folders in the order the search gave them.
        pending.insert(pending.end(), subFolders.rbegin(), subFolders.rend());
    }
    ResumeRedraw();
    // True only if at least one new file was added; duplicates do not count.
    return files_.size() != before;
}

bool CListViewFile::AddFile(const std::wstring& name, const std::wstring& folder) {
    return AddEntry(CBatchFile(folder, name));
}

bool CListViewFile::AddEntry(const CBatchFile& file) {
    // A locked list or a path already present adds nothing and gives false.
    if (IsLocked() || paths_.count(file.GetPath())) return false;
    paths_.insert(file.GetPath());
    files_.push_back(file);
    // The entry is the last element and gets the last row, so its index, position and row agree.
    files_.back().SetListIndex(static_cast<int>(files_.size() - 1));
    AppendRow(files_.back());
    NotifyModified();
    return true;
}

int CListViewFile::AppendRow(const CBatchFile& file) {
    std::wstring folder;
    std::wstring name;
    SplitPath(file.GetPath(), &folder, &name);
    // Setting the text and check box sends item-change notifications, which must not count as the
    // user's changes.
    filling_ = true;
    const int row = InsertItem(GetItemCount(), name);
    SetItemText(row, kColumnPath, folder);
    SetItemText(row, kColumnStatus, file.GetStatus());
    SetCheck(row, file.IsChecked());
    filling_ = false;
    return row;
}

bool CListViewFile::DeleteSelected() {
    if (IsLocked()) return false;
    const std::vector<int> rows = GetSelectedRows();
    // Erasing from the last listed row first keeps the earlier listed positions valid when the
    // rows come in ascending order: rows 1 and 3 erase 3, then 1.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        paths_.erase(files_[static_cast<std::size_t>(*row)].GetPath());
        files_.erase(files_.begin() + *row);
    }
    if (rows.empty()) return false;
    // Entries after a removed one have moved up, so every list index is renumbered.
    for (std::size_t index = 0; index < files_.size(); ++index) files_[index].SetListIndex(static_cast<int>(index));
    NotifyModified();
    // The entries are gone before the rows are deleted, so OnItemChanged sees the counts differ
    // and ignores the notifications this sends.
    CListViewImpl::DeleteSelected();
    return true;
}

void CListViewFile::DeleteAll() {
    if (IsLocked()) return;
    // The vector, the path set and the rows are cleared together, so they stay in step.
    files_.clear();
    paths_.clear();
    SendMessageW(LVM_DELETEALLITEMS);
}

bool CListViewFile::SetSelectedChecked(bool checked) {
    const std::vector<int> rows = GetSelectedRows();
    // The flag mutes the notifications from SetCheck. The entries are updated directly, and one
    // NotifyModified covers them all.
    filling_ = true;
    for (int row : rows) {
        SetCheck(row, checked);
        files_[static_cast<std::size_t>(row)].SetChecked(checked);
    }
    filling_ = false;
    if (!rows.empty()) NotifyModified();
    return !rows.empty();
}

void CListViewFile::RefreshStatus(int row) {
    if (const CBatchFile* file = GetFile(static_cast<std::size_t>(row)))
        SetItemText(row, kColumnStatus, file->GetStatus());
}

// Writes the given status to each selected entry. With clearTargets, it also forgets the targets
// and blanks their column.
void CListViewFile::ResetSelected(const wchar_t* status, bool clearTargets) {
    if (IsLocked()) return;
    for (int row : GetSelectedRows()) {
        CBatchFile& file = files_[static_cast<std::size_t>(row)];
        file.SetStatus(status);
        if (clearTargets) {
            file.ClearTargets();
            if (HasTargetColumn()) SetItemText(row, kColumnTarget, L"");
        }
        RefreshStatus(row);
    }
}

CBatchFile* CListViewFile::SingleSelection() {
    const std::vector<int> rows = GetSelectedRows();
    // Null unless exactly one row is selected.
    return rows.size() == 1 ? &files_[static_cast<std::size_t>(rows.front())] : nullptr;
}

void CListViewFile::OpenTargetFile(CBatchFile& file) {
    const std::size_t count = file.GetTargetCount();
    // One target opens directly, no target does nothing, and several ask which one to open.
    if (count == 1) {
        if (!file.GetTarget(0)->empty()) ShellOpen(L"Open", *file.GetTarget(0));
        return;
    }
    if (count < 2) return;
    CDialogSelectTarget chooser(file, this);
    if (chooser.DoModal() != 1) return;
    // Opens the chosen target only if it names a file that exists.
    if (!file.GetSelectedTarget().empty() && FileExists(file.GetSelectedTarget()))
        ShellOpen(L"Open", file.GetSelectedTarget());
}

void CListViewFile::OpenSelected(UINT command) {
    CBatchFile* file = SingleSelection();
    if (!file) return;
    switch (command) {
    case IDM_FILE_OPEN:
        ShellOpen(L"Open", file->GetPath());
        break;
    case IDM_FILE_OPEN_TARGET:
        OpenTargetFile(*file);
        break;
    case IDM_FILE_OPEN_FOLDER:
        // Opens the source file's folder in the shell.
        if (!file->GetPath().empty()) ShellOpen(L"Explore", FolderOf(file->GetPath()));
        break;
    case IDM_FILE_OPEN_TARGET_FOLDER:
        // Opens the folder of the first target, if there is one.
        if (file->GetTargetCount() > 0 && !file->GetTarget(0)->empty())
            ShellOpen(L"Explore", FolderOf(*file->GetTarget(0)));
        break;
    default:
        break;
    }
}

// Returns 1 for the commands handled here and 0 for any other.
int CListViewFile::OnMenuCommand(UINT command, const NMHDR*) {
    switch (command) {
    case IDM_FILE_ADD:
        AddFiles();
        return 1;
    case IDM_FILE_ADD_FOLDER:
        AddFolder();
        return 1;
    case IDM_FILE_REMOVE:
        DeleteSelected();
        return 1;
    case IDM_FILE_CHECK:
    case IDM_FILE_UNCHECK:
        SetSelectedChecked(command == IDM_FILE_CHECK);
        return 1;
    case IDM_FILE_RESET_UNPROCESSED:
        ResetSelected(StatusWords::kUnprocessed, true);
        return 1;
    case IDM_FILE_RESET_COMPLETED:
        ResetSelected(StatusWords::kCompleted, false);
        return 1;
    case IDM_FILE_OPEN:
    case IDM_FILE_OPEN_TARGET:
    case IDM_FILE_OPEN_FOLDER:
    case IDM_FILE_OPEN_TARGET_FOLDER:
        OpenSelected(command);
        return 1;
    default:
        return 0;
    }
}

LRESULT CListViewFile::OnRightClick(NMHDR* header) {
    const bool anySelected = GetSelectedCount() > 0;
    // The listed commands are enabled only while at least one row is selected.
    EnableMenuCommands({IDM_FILE_REMOVE, IDM_FILE_OPEN, IDM_FILE_OPEN_FOLDER, IDM_FILE_RESET_UNPROCESSED,
                        IDM_FILE_RESET_COMPLETED, IDM_FILE_CHECK, IDM_FILE_UNCHECK},
                       anySelected);
    return CListViewImpl::OnRightClick(header);
}

LRESULT CListViewFile::OnItemChanged(NMLISTVIEW* change) {
    // Ignores changes made while filling, changes that are not of state, and item -1, which stands
    // for all items.
    if (filling_ || !(change->uChanged & LVIF_STATE) || change->iItem < 0) return 1;
    // A mismatch means the rows and entries are out of step, as between erasing entries and
    // deleting rows in DeleteSelected.
    if (files_.size() != static_cast<std::size_t>(GetItemCount())) return 1;
    // Only a change of the check box is a change of the project; selecting
    // a row is not.
    if (!((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK)) return 1;
    CBatchFile& file = files_[static_cast<std::size_t>(change->iItem)];
    // With LVS_EX_CHECKBOXES, state image 2 is the checked box and 1 the unchecked.
    const bool checked = (change->uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    if (file.IsChecked() != checked) {
        file.SetChecked(checked);
        // Marks the project modified only when the entry's check actually changed.
        NotifyModified();
    }
    return 1;
}

LRESULT CListViewFile::OnGetInfoTip(NMLVGETINFOTIPW* tip) {
    const CBatchFile* file = GetFile(static_cast<std::size_t>(tip->iItem));
    if (!file || !tip->pszText || tip->cchTextMax <= 0) return 1;
    // The path, the status, the files made from it and the notes of the last
    // runs, which say why a file failed.
    std::wstring text = file->GetPath() + L"\n" + LoadResourceString(IDS_COLUMN_STATUS) + L": " + file->GetStatus();
    // The copy or workbook a run made for it, which holds the results.
    for (std::size_t target = 0; target < file->GetTargetCount(); ++target)
        text += L"\n" + LoadResourceString(IDS_COLUMN_TARGET_FILE) + L": " + *file->GetTarget(target);
    if (!file->GetNote().empty()) text += L"\n" + file->GetNote();
    while (!text.empty() && text.back() == L'\n') text.pop_back();
    // One character is kept for the NUL: a cchTextMax of 80 copies at most 79. The earlier check
    // that cchTextMax is positive keeps the subtraction from wrapping.
    const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(tip->cchTextMax), kInfoTipLength) - 1;
    text.resize(std::min(text.size(), room));
    wcscpy(tip->pszText, text.c_str());
    return 1;
}
