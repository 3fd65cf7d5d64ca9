// The font families installed on the system, as the font lists of the
// formatting tool bar offer them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sheetserver {

// Sorted, without duplicates and without the vertical "@" variants. Read
// once per process.
const std::vector<std::wstring>& InstalledFontNames();

// Whether a family of that name is installed (letter case ignored); the
// installed spelling is returned through `installed`.
bool FindInstalledFont(std::wstring_view name, std::wstring& installed);

}  // namespace sheetserver
