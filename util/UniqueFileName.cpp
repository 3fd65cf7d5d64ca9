#include "util/UniqueFileName.h"

#include "util/Paths.h"

#include <cwchar>

bool MakeUniqueFileName(std::wstring_view wanted, std::wstring& unique) {
    unique.clear();
    if (wanted.empty()) return false;

    unique = wanted;
    if (!FileExists(unique)) return true;

    std::wstring base, extension;
    SplitExtension(wanted, &base, &extension);
    for (int i = 1; i <= 999; ++i) {
        wchar_t suffix[8];
        std::swprintf(suffix, std::size(suffix), L"_%03d.", i);
        unique = base + suffix + extension;
        if (!FileExists(unique)) return true;
    }
    unique.clear();
    return false;
}
