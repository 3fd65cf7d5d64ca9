// The process-wide resource module: the language library chosen by the user
// when one is loaded, otherwise the program's own module. Dialog templates,
// menus, strings and bitmaps shown to the user are loaded from it. Only the
// user-interface thread touches it.
#pragma once
#include <windows.h>

#include <string>

// The chosen language library, or the program's own module when none is set.
HINSTANCE GetResourceModule();
// The program's own module, which holds every resource in English.
HINSTANCE GetProgramModule();
// Null returns to the program's own module. The caller keeps ownership of
// the library and frees it only after setting another module here.
void SetResourceModule(HINSTANCE module);

// A string of the resource module; a string the language library lacks
// comes from the program's own module; empty when neither has it.
std::wstring LoadResourceString(UINT id);
// A menu of the resource module (falling back to the program's own module);
// null when neither has it. The caller owns the menu.
HMENU LoadResourceMenu(UINT id);
// The module that holds the resource of that type and identifier: the
// resource module when it has it, else the program's own module.
HINSTANCE FindResourceModule(UINT id, LPCWSTR type);
