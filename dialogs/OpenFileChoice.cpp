/*
 * Shows the system Open dialog and returns the chosen existing file's path, or nothing on cancel
 * or failure.
 */
#include "dialogs/OpenFileChoice.h"

#include <commdlg.h>

std::optional<std::wstring> ChooseFileToOpen(HWND owner, const wchar_t* filter) {
    std::wstring path(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    // The buffer is cut at the first zero, which ends the path the dialog wrote.
    path.resize(path.find(L'\0'));
    return path;
}
