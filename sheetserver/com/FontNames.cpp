/*
 * Builds two lists of font names once per process: the families the screen device context
 * enumerates, and both sides of the registry's font substitutes table. A requested name is matched
 * against them with letter case ignored. The lists live in function-level statics, so the first
 * call pays for the enumeration and later calls reuse it.
 */
#include "FontNames.h"

#include <windows.h>

#include <algorithm>
#include <set>

namespace sheetserver {

namespace {

// Compares ordinally with case ignored, so the set keeps only one of "Arial" and "ARIAL" and sorts
// names in that order.
struct CaseInsensitiveLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                    TRUE) == CSTR_LESS_THAN;
    }
};

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    std::wstring name = font->lfFaceName;
    // With DEFAULT_CHARSET, a family is reported once per character set, and the set keeps only
    // the first spelling. Vertical "@" faces are skipped, and returning 1 continues the
    // enumeration.
    if (!name.empty() && name.front() != L'@')
        reinterpret_cast<std::set<std::wstring, CaseInsensitiveLess>*>(names)->insert(name);
    return 1;
}

std::vector<std::wstring> EnumerateFamilies() {
    std::set<std::wstring, CaseInsensitiveLess> names;
    HDC screen = GetDC(nullptr);
    // If there is no screen context, the list is left empty rather than failing.
    if (screen) {
        LOGFONTW all{};
        all.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(screen, &all, CollectFamily, reinterpret_cast<LPARAM>(&names), 0);
        ReleaseDC(nullptr, screen);
    }
    return {names.begin(), names.end()};
}

// Both sides of the FontSubstitutes table ("Helvetica" = "Arial"), without
// the character set suffixes (",186").
std::vector<std::wstring> SubstituteNames() {
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    auto add = [&](std::wstring name) {
        name = name.substr(0, name.find(L','));
        if (!name.empty()) names.push_back(std::move(name));
    };
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        wchar_t data[256];
        DWORD nameLength = ARRAYSIZE(valueName);
        // One character is held back so that a terminator can always be written after the data,
        // since the registry does not guarantee one.
        DWORD dataBytes = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        LSTATUS status = RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type,
                                       reinterpret_cast<BYTE*>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // Other failures, such as a name or value too long for the buffers, skip that entry.
        if (status != ERROR_SUCCESS) continue;
        add(valueName);
        if (type == REG_SZ) {
            data[dataBytes / sizeof(wchar_t)] = L'\0';
            add(data);
        }
    }
    RegCloseKey(key);
    return names;
}

}  // namespace

const std::vector<std::wstring>& InstalledFontNames() {
    static const std::vector<std::wstring> names = EnumerateFamilies();
    return names;
}

bool FindKnownFont(std::wstring_view name, std::wstring& known) {
    static const std::vector<std::wstring> substitutes = SubstituteNames();
    // Installed families are searched first, so their spelling wins over a substitute's.
    for (const auto* names : {&InstalledFontNames(), &substitutes}) {
        for (const std::wstring& family : *names) {
            if (CompareStringOrdinal(family.c_str(), static_cast<int>(family.size()), name.data(),
                                     static_cast<int>(name.size()), TRUE) == CSTR_EQUAL) {
                known = family;
                return true;
            }
        }
    }
    return false;
}

}  // namespace sheetserver
