/*
 * Runs the shell's folder browser, turns the chosen item list into a file-system path and frees
 * the list.
 */
#include "util/FolderChooser.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

bool ChooseFolder(std::wstring& folder) {
    wchar_t displayName[MAX_PATH] = L"";
    BROWSEINFOW info{};
    info.pszDisplayName = displayName;
    info.lpszTitle = L"Choose a Directory...";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;

    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (!item) return false;

    wchar_t path[MAX_PATH] = L"";
    // Folders without a file-system path give false; item is freed on both outcomes.
    const bool hasPath = SHGetPathFromIDListW(item, path) != FALSE;
    CoTaskMemFree(item);  // the shell allocates item lists with the COM task allocator
    if (hasPath) folder = path;
    return hasPath;
}
