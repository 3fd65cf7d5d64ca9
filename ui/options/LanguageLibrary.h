// The user interface's language: the program's own resources (English) or a
// language library beside the program, loaded as a resource-only image and
// made the process-wide resource module.
#pragma once
#include <windows.h>

#include <string>

// In the order the language dialog lists them.
enum class UiLanguage { English = 0, ChineseSimplified = 1, French = 2 };

// The file name of a language's library ("langpack_zh.dll"); null for
// English, whose resources are the program's own.
const wchar_t* LanguageLibraryFileName(UiLanguage language);

// The folder holding the program's file, where its language libraries lie.
std::wstring ProgramFolder();

// Makes `language` the interface's language: loads its library from `folder`
// by full path (never through the search path) as a resource-only image,
// makes it the resource module, then frees the library used before. English,
// or a library that is missing or cannot be loaded, leaves the program's own
// resources. Returns true when the language's own resources are in use.
bool SwitchLanguage(UiLanguage language, const std::wstring& folder = ProgramFolder());

// The loaded language library, or null while the program's own resources
// are in use.
HMODULE LoadedLanguageLibrary();

// Back to the program's own resources, freeing the language library; the
// main window calls it when it is destroyed.
void ReleaseLanguageLibrary();
