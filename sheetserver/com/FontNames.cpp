#include "FontNames.h"

#include <windows.h>

#include <algorithm>
#include <set>

namespace sheetserver {

namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                    TRUE) == CSTR_LESS_THAN;
    }
};

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    std::wstring name = font->lfFaceName;
    if (!name.empty() && name.front() != L'@')
        reinterpret_cast<std::set<std::wstring, CaseInsensitiveLess>*>(names)->insert(name);
    return 1;
}

std::vector<std::wstring> EnumerateFamilies() {
    std::set<std::wstring, CaseInsensitiveLess> names;
    HDC screen = GetDC(nullptr);
    if (screen) {
        LOGFONTW all{};
        all.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(screen, &all, CollectFamily, reinterpret_cast<LPARAM>(&names), 0);
        ReleaseDC(nullptr, screen);
    }
    return {names.begin(), names.end()};
}

}  // namespace

const std::vector<std::wstring>& InstalledFontNames() {
    static const std::vector<std::wstring> names = EnumerateFamilies();
    return names;
}

bool FindInstalledFont(std::wstring_view name, std::wstring& installed) {
    for (const std::wstring& family : InstalledFontNames()) {
        if (CompareStringOrdinal(family.c_str(), static_cast<int>(family.size()), name.data(),
                                 static_cast<int>(name.size()), TRUE) == CSTR_EQUAL) {
            installed = family;
            return true;
        }
    }
    return false;
}

}  // namespace sheetserver
