#include "util/UniqueFileName.h"

#include "util/Paths.h"

#include <cwchar>

bool MakeUniqueFileName(std::wstring_view wanted, std::wstring& unique) {
    unique.clear();
    if (wanted.empty()) return false;

    unique = wanted;
    if (!FileExists(unique)) return true;

    // The number goes before the file name's own extension, never into a
    // folder of the path ("C:\v1.2\report" stays in its folder).
    const std::size_t slash = wanted.rfind(L'\\');
    const std::size_t nameStart = slash == std::wstring_view::npos ? 0 : slash + 1;
    const std::size_t dot = wanted.rfind(L'.');
    const bool hasExtension = dot != std::wstring_view::npos && dot >= nameStart;
    const std::wstring base(hasExtension ? wanted.substr(0, dot) : wanted);
    const std::wstring extension(hasExtension ? wanted.substr(dot) : std::wstring_view());
    for (int i = 1; i <= 999; ++i) {
        wchar_t suffix[8];
        std::swprintf(suffix, std::size(suffix), L"_%03d", i);
        unique = base + suffix + extension;
        if (!FileExists(unique)) return true;
    }
    unique.clear();
    return false;
}
