#include "ui/mainframe/ProjectFileDialogs.h"

#include "resources/resource.h"
#include "ui/framework/FileDialogHook.h"
#include "ui/framework/ResourceModule.h"
#include "util/Text.h"

#include <commdlg.h>

namespace {

constexpr std::size_t kPathLength = 2048;
constexpr wchar_t kExtension[] = L".pxl";

std::wstring ProjectFilter() {
    std::wstring filter = LoadResourceString(IDS_PROJECT_FILTER);
    filter.push_back(L'\0');
    filter.append(L"*.pxl").push_back(L'\0');
    return filter;
}

}  // namespace

std::wstring WithProjectExtension(std::wstring path) {
    while (!path.empty() && path.back() == L' ') path.pop_back();
    const std::size_t length = std::size(kExtension) - 1;
    if (path.size() < length || CompareText(path.substr(path.size() - length), kExtension, length) != 0)
        path += kExtension;
    return path;
}

std::wstring AskProjectToOpen(HWND owner) {
    const std::wstring filter = ProjectFilter();
    std::wstring buffer(kPathLength, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    dialog.lpfnHook = CentreFileDialogHook;
    if (!GetOpenFileNameW(&dialog)) return {};
    return buffer.c_str();
}

std::wstring AskProjectToSave(HWND owner) {
    const std::wstring filter = ProjectFilter();
    std::wstring buffer(kPathLength, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    // The default extension makes the dialog's own overwrite question see
    // the name that will be written.
    dialog.lpstrDefExt = L"pxl";
    dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    dialog.lpfnHook = CentreFileDialogHook;
    if (!GetSaveFileNameW(&dialog)) return {};
    return WithProjectExtension(buffer.c_str());
}
