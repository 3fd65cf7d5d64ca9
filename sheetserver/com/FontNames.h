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

// Whether the system knows a font of that name (letter case ignored): an
// installed family, or a name the system's font substitutes table maps or
// maps to. The system's spelling is returned through `known`.
bool FindKnownFont(std::wstring_view name, std::wstring& known);

}  // namespace sheetserver
