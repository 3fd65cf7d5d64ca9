// The open-file dialog of the operation dialogs: one existing file chosen
// over the owner window.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

// `filter` is an OPENFILENAMEW filter (pairs of texts, ending in two zeros).
// nullopt when the user cancels.
std::optional<std::wstring> ChooseFileToOpen(HWND owner, const wchar_t* filter);
