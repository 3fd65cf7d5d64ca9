/*
 * Keeps one process-wide module handle for user-visible resources and resolves each load against
 * it first, falling back to the program's own module. Strings are tried in both modules in turn,
 * while menus and other typed resources pick their module up front through FindResourceModule.
 */
#include "ui/framework/ResourceModule.h"

namespace {

HINSTANCE g_resourceModule = nullptr;

}  // namespace

HINSTANCE GetProgramModule() { return GetModuleHandleW(nullptr); }

HINSTANCE GetResourceModule() { return g_resourceModule ? g_resourceModule : GetProgramModule(); }

void SetResourceModule(HINSTANCE module) { g_resourceModule = module; }

HINSTANCE FindResourceModule(UINT id, LPCWSTR type) {
    HINSTANCE module = GetResourceModule();
    if (FindResourceW(module, MAKEINTRESOURCEW(id), type)) return module;
    return GetProgramModule();
}

std::wstring LoadResourceString(UINT id) {
    // With no language library set, both entries are the program's module, so a missing string is
    // looked up twice before the empty result.
    for (HINSTANCE module : {GetResourceModule(), GetProgramModule()}) {
        // With a zero length LoadStringW hands out a pointer to the text
        // inside the module, which is not NUL-terminated.
        const wchar_t* text = nullptr;
        const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
        // A string that is present but empty gives length 0, so it is also looked up in the next
        // module.
        if (length > 0) return std::wstring(text, static_cast<std::size_t>(length));
    }
    return {};
}

HMENU LoadResourceMenu(UINT id) {
    return LoadMenuW(FindResourceModule(id, reinterpret_cast<LPCWSTR>(RT_MENU)), MAKEINTRESOURCEW(id));
}
