// Naming a new file so that it does not overwrite an existing one.
#pragma once
#include <string>
#include <string_view>

// Sets unique to the wanted path when no file of that name exists, else to
// the first free name of the form base + "_001" ... "_999" + "." + extension
// (x.xls -> x_001.xls; a path without "." gets the suffix and a lone "." at
// its end). False, with unique empty, when the wanted path is empty or all
// 999 names are taken.
bool MakeUniqueFileName(std::wstring_view wanted, std::wstring& unique);
