// Naming a new file so that it does not overwrite an existing one.
#pragma once
#include <string>
#include <string_view>

// Sets unique to the wanted path when no file of that name exists, else to
// the first free name with "_001" ... "_999" before the file name's
// extension (x.xls -> x_001.xls; a name without one gets the number at its
// end: plain -> plain_001; a dot in a folder name is not an extension).
// False, with unique empty, when the wanted path is empty or all 999 names
// are taken.
bool MakeUniqueFileName(std::wstring_view wanted, std::wstring& unique);
