/*
 * Shows the system open and save dialogs for project files. Both build on one CProjectDialog,
 * which holds the filter text and the name buffer that its OPENFILENAMEW fields point into, and
 * each adds its own flags. A saved name is then trimmed and given the project extension by
 * WithProjectExtension.
 */
#include "ui/mainframe/ProjectFileDialogs.h"

#include "resources/resource.h"
#include "ui/framework/FileDialogHook.h"
#include "ui/framework/ResourceModule.h"
#include "util/Text.h"

#include <commdlg.h>

namespace {

constexpr std::size_t kPathLength = 2048;
constexpr wchar_t kExtension[] = L".pxl";

// The filter is one display text and one pattern, each closed by a null; the string's own
// terminator supplies the extra null that ends the list.
std::wstring ProjectFilter() {
    std::wstring filter = LoadResourceString(IDS_PROJECT_FILTER);
    filter.push_back(L'\0');
    filter.append(L"*.pxl").push_back(L'\0');
    return filter;
}

// What the open and save dialogs of project files share: the filter, the
// name buffer, the centring hook.
struct CProjectDialog {
    // Fields points into filter_ and path_, so a copy of this object would point into the buffers
    // of the original. The buffer starts as all nulls, so the dialog opens with no name filled in.
    explicit CProjectDialog(HWND owner) : filter_(ProjectFilter()), path_(kPathLength, L'\0') {
        Fields.lStructSize = sizeof Fields;
        Fields.hwndOwner = owner;
        Fields.lpstrFilter = filter_.c_str();
        Fields.lpstrFile = path_.data();
        Fields.nMaxFile = static_cast<DWORD>(path_.size());
        Fields.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
        Fields.lpfnHook = CentreFileDialogHook;
    }
    // c_str stops at the first null, which cuts the 2048-character buffer down to the chosen name.
    std::wstring Path() const { return path_.c_str(); }

    OPENFILENAMEW Fields{};

private:
    std::wstring filter_;
    std::wstring path_;
};

}  // namespace

// For example "a.PXL  " loses its blanks and stays "a.PXL", while "a" becomes "a.pxl". The length
// is 4 because std::size counts the terminator.
std::wstring WithProjectExtension(std::wstring path) {
    while (!path.empty() && path.back() == L' ') path.pop_back();
    const std::size_t length = std::size(kExtension) - 1;
    if (path.size() < length || CompareText(path.substr(path.size() - length), kExtension, length) != 0)
        path += kExtension;
    return path;
}

std::wstring AskProjectToOpen(HWND owner) {
    CProjectDialog dialog(owner);
    dialog.Fields.Flags |= OFN_FILEMUSTEXIST;
    return GetOpenFileNameW(&dialog.Fields) ? dialog.Path() : std::wstring();
}

// Filter index 1 selects the first and only pattern. OFN_NOREADONLYRETURN turns away read-only
// files.
std::wstring AskProjectToSave(HWND owner) {
    CProjectDialog dialog(owner);
    dialog.Fields.nFilterIndex = 1;
    // The default extension makes the dialog's own overwrite question see
    // the name that will be written.
    dialog.Fields.lpstrDefExt = L"pxl";
    dialog.Fields.Flags |= OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;
    return GetSaveFileNameW(&dialog.Fields) ? WithProjectExtension(dialog.Path()) : std::wstring();
}
