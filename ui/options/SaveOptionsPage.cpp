// The "Save" page: where processed files are saved, what happens when the
// name is taken, and the format given to files that are not workbooks.
#include "ui/options/OptionsPages.h"

#include "engine/QuorvelOptions.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "ui/options/OptionsPage.h"
#include "util/FolderChooser.h"

#include <commctrl.h>
#include <prsht.h>

using namespace options_page;

namespace {

// The format list's texts; the product names are the same in every language.
constexpr wchar_t kFormatXlsxText[] = L"Office 2007(.xlsx)";
constexpr wchar_t kFormatXlsText[] = L"Office 2003(.xls)";

void ShowOptions(HWND page, const CQuorvelOptions& options) {
    Check(page, IDC_OPT_SAVE_BESIDE_SOURCE, options.GetFolderSaveFlag() == CQuorvelOptions::kSaveBesideSource);
    const bool toFolder = options.GetFolderSaveFlag() == CQuorvelOptions::kSaveToFolder;
    Check(page, IDC_OPT_SAVE_TO_FOLDER, toFolder);
    // Shown even while saving beside the source, ready for the other choice.
    SetDlgItemTextW(page, IDC_OPT_SAVE_FOLDER, options.GetSaveFolder().c_str());
    Enable(page, IDC_OPT_SAVE_FOLDER, toFolder);

    Check(page, IDC_OPT_OVERWRITE, options.GetCreateConflict() == CQuorvelOptions::kOverwrite);
    Check(page, IDC_OPT_RENAME, options.GetCreateConflict() == CQuorvelOptions::kRename);

    SendDlgItemMessageW(page, IDC_OPT_DEFAULT_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFormatXlsxText));
    SendDlgItemMessageW(page, IDC_OPT_DEFAULT_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFormatXlsText));
    const wchar_t* format = options.GetDefaultFormat() == CQuorvelOptions::kFormatXlsx ? kFormatXlsxText : kFormatXlsText;
    SendDlgItemMessageW(page, IDC_OPT_DEFAULT_FORMAT, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(format));
}

// The folder as stored: one trailing backslash less, except after a drive
// ("C:\" stays, as "C:" would mean the drive's current folder).
std::wstring FolderWithoutTrailingBackslash(std::wstring folder) {
    if (folder.size() > 1 && folder.back() == L'\\' && folder[folder.size() - 2] != L':') folder.pop_back();
    return folder;
}

bool IsExistingFolder(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// PSN_APPLY. False, with the sheet kept open, when the chosen save folder is
// not an existing folder; the choice of saving to a folder is kept, the
// other fields are not taken.
bool Apply(HWND page, CQuorvelOptions& options) {
    const bool toFolder = !IsChecked(page, IDC_OPT_SAVE_BESIDE_SOURCE);
    options.SetFolderSaveFlag(toFolder ? CQuorvelOptions::kSaveToFolder : CQuorvelOptions::kSaveBesideSource);
    if (IsChecked(page, IDC_OPT_SAVE_TO_FOLDER)) {
        std::wstring folder = FolderWithoutTrailingBackslash(ItemText(page, IDC_OPT_SAVE_FOLDER));
        if (!IsExistingFolder(folder)) {
            MessageBoxW(GetParent(page), LoadResourceString(IDS_SAVE_FOLDER_MISSING).c_str(),
                        LoadResourceString(IDS_INPUT_ERROR_CAPTION).c_str(), MB_ICONWARNING);
            return false;
        }
        options.SetSaveFolder(std::move(folder));
    }
    options.SetCreateConflict(IsChecked(page, IDC_OPT_OVERWRITE) ? CQuorvelOptions::kOverwrite
                                                                 : CQuorvelOptions::kRename);
    options.SetDefaultFormat(SelectedText(page, IDC_OPT_DEFAULT_FORMAT) == kFormatXlsxText
                                 ? CQuorvelOptions::kFormatXlsx
                                 : CQuorvelOptions::kFormatXls);
    return true;
}

void OnCommand(HWND page, int id) {
    switch (id) {
    case IDC_OPT_SAVE_BESIDE_SOURCE:
        Enable(page, IDC_OPT_SAVE_FOLDER, false);
        break;
    case IDC_OPT_SAVE_TO_FOLDER:
        Enable(page, IDC_OPT_SAVE_FOLDER, true);
        break;
    case IDC_OPT_BROWSE_FOLDER:
        if (std::wstring folder; IsChecked(page, IDC_OPT_SAVE_TO_FOLDER) && ChooseFolder(folder))
            SetDlgItemTextW(page, IDC_OPT_SAVE_FOLDER, folder.c_str());
        break;
    }
}

}  // namespace

INT_PTR CALLBACK SaveOptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr PageHandlers kHandlers{ShowOptions, Apply, OnCommand};
    return HandlePageMessage(kHandlers, page, message, wParam, lParam);
}
