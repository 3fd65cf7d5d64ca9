// The list of files: one row per CBatchFile, held here in row order, with
// columns File, Path and Status (and Target File in the converter tools).
// In the main window the rows carry check boxes that mirror each file's
// check mark.
#pragma once
#include "engine/BatchFile.h"
#include "ui/views/ListViewImpl.h"

#include <string>
#include <unordered_set>
#include <vector>

class CListViewFile : public CListViewImpl {
public:
    enum class Mode { MainWindow = 0, Importer = 2, Exporter = 3 };

    using CListViewImpl::CListViewImpl;

    // The main window's list: report view with grid lines, full-row
    // selection, check boxes and info tips; columns; context menu 601.
    bool CreateFileList(CWindow* owner);
    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }

    bool InitColumns() override;
    // The column titles again, after a language change.
    void RetitleColumns();

    // The open-file dialog; true when the user chose files (even if all
    // were listed already).
    bool AddFiles();
    // Asks for a folder and whether to descend into sub-folders; true when
    // rows were added.
    bool AddFolder();
    // Adds the folder's files of the supported types; names beginning with
    // "." are skipped. True when rows were added.
    bool AddFolderFiles(const std::wstring& folder, bool recursive);
    // Adds folder\name as a new, checked, unprocessed file; false when that
    // exact path (letter case counts) is listed already.
    bool AddFile(const std::wstring& name, const std::wstring& folder);
    // Adds a copy of the entry with its status, check mark and targets.
    bool AddEntry(const CBatchFile& file);

    bool DeleteSelected() override;
    void DeleteAll() override;
    // Sets the check mark of the selected rows; true when any was selected.
    bool SetSelectedChecked(bool checked);
    // Writes the file's status word into its row.
    void RefreshStatus(int row);

    std::size_t GetFileCount() const { return files_.size(); }
    CBatchFile* GetFile(std::size_t index) { return index < files_.size() ? &files_[index] : nullptr; }
    const CBatchFile* GetFile(std::size_t index) const { return index < files_.size() ? &files_[index] : nullptr; }

    int OnMenuCommand(UINT command, const NMHDR* header) override;
    LRESULT OnRightClick(NMHDR* header) override;
    LRESULT OnItemChanged(NMLISTVIEW* change) override;
    LRESULT OnGetInfoTip(NMLVGETINFOTIPW* tip) override;

private:
    enum Column { kColumnFile, kColumnPath, kColumnStatus, kColumnTarget };

    bool HasTargetColumn() const { return mode_ != Mode::MainWindow; }
    int AppendRow(const CBatchFile& file);
    void ResetSelected(const wchar_t* status, bool clearTargets);
    void OpenSelected(UINT command);
    // The one selected file, or null when none or several are selected.
    CBatchFile* SingleSelection();
    void OpenTargetFile(CBatchFile& file);

    std::vector<CBatchFile> files_;
    std::unordered_set<std::wstring> paths_;  // of files_, for the duplicate test
    Mode mode_ = Mode::MainWindow;
    // Set while rows are inserted: the control reports their initial state
    // images, which are not the user's changes.
    bool filling_ = false;
};
