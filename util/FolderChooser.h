// The shell's folder chooser.
#pragma once
#include <string>

// Shows the folder browser (no owner, title "Choose a Directory...", file
// system folders only, with an edit box, new dialog style). True, with the
// chosen folder's path, when the user picked a folder that has one; false when
// cancelled. The calling thread must have COM initialised as an apartment.
bool ChooseFolder(std::wstring& folder);
