/*
 * Keeps at most one language library, loaded as a resource-only image, and makes it the
 * framework's resource module. SwitchLanguage maps a language to a file, loads it from a folder
 * and hands it to ReplaceLibrary, which installs it and frees the previous library. The handle
 * lives in file-level state that LoadedLanguageLibrary reads and ReleaseLanguageLibrary clears.
 */
#include "ui/options/LanguageLibrary.h"

#include "ui/framework/ResourceModule.h"
#include "util/Paths.h"

namespace {

// Owned here; the framework's resource module refers to it while loaded.
HMODULE g_languageLibrary = nullptr;

// A null library means the program's own resources.
void ReplaceLibrary(HMODULE library) {
    HMODULE previous = g_languageLibrary;
    g_languageLibrary = library;
    // The new module is in place before the old one goes, so that nothing is
    // ever loaded from a freed image.
    SetResourceModule(library);
    if (previous) FreeLibrary(previous);
}

}  // namespace

const wchar_t* LanguageLibraryFileName(UiLanguage language) {
    switch (language) {
    case UiLanguage::ChineseSimplified:
        return L"langpack_zh.dll";
    case UiLanguage::French:
        return L"langpack_fr.dll";
    case UiLanguage::English:
        break;
    }
    return nullptr;
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // When the path does not fit, the returned length equals the buffer size, so only a length
        // below the size is complete.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // Doubles the buffer and tries again: 260 characters, then 520, and so on.
        path.resize(path.size() * 2);
    }
    std::wstring folder;
    SplitPath(path, &folder, nullptr);
    return folder;
}

bool SwitchLanguage(UiLanguage language, const std::wstring& folder) {
    HMODULE library = nullptr;
    if (const wchar_t* fileName = LanguageLibraryFileName(language)) {
        const std::wstring path = JoinPath(folder, fileName);
        // With these flags the file is mapped for its resources only, and none of its code runs.
        library = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    // Runs even when nothing was loaded, so a failed load still replaces the old library with the
    // program's own resources.
    ReplaceLibrary(library);
    // Returns false only for a language other than English whose library did not load.
    return language == UiLanguage::English || library != nullptr;
}

HMODULE LoadedLanguageLibrary() { return g_languageLibrary; }

void ReleaseLanguageLibrary() { ReplaceLibrary(nullptr); }
