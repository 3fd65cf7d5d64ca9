// Imports text files through the File Importer's work on one file, for
// import_read_back_test.py to read the workbooks with readers not written
// for this project:
//   import_driver OUT CASE...
// A case is SOURCE|EXTENSION|LAYOUT, the layout either "fixed:WIDTHS" or
// "delimited:TSCS:QUALIFIER" (four 0/1 flags for Tab, Semicolon, Comma and
// Space, then the qualifier code). Each result is saved into OUT in the
// format of that extension, and reported on a line of its own; the exit code
// is the number of failed imports.
#include "ConverterConsole.h"
#include "converter/FileImport.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::wstring::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool ReadCase(const std::wstring& text, std::wstring& source, ImportSettings& settings) {
    const std::vector<std::wstring> fields = Split(text, L'|');
    if (fields.size() != 3) return false;
    source = fields[0];
    bool known = false;
    for (const ImportFormat& format : ListedImportFormats(16)) {
        if (fields[1] != format.Extension) continue;
        settings.Format = format;
        known = true;
    }
    const std::vector<std::wstring> layout = Split(fields[2], L':');
    if (layout[0] == L"fixed" && layout.size() == 2) {
        settings.Layout = TextLayout::FixedWidth;
        settings.Widths = layout[1];
        return known;
    }
    if (layout[0] != L"delimited" || layout.size() != 3 || layout[1].size() != 4) return false;
    settings.Tab = layout[1][0] == L'1';
    settings.Semicolon = layout[1][1] == L'1';
    settings.Comma = layout[1][2] == L'1';
    settings.Space = layout[1][3] == L'1';
    settings.Qualifier = static_cast<xl::TextQualifier>(std::wcstol(layout[2].c_str(), nullptr, 10));
    return known;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: import_driver OUT CASE...\n");
        return 100;
    }
    const std::wstring saveFolder = argv[1];
    return RunEachArgument({argv + 2, argv + argc}, [&](CVexApplication& application, const std::wstring& text) {
        std::wstring source;
        ImportSettings settings;
        settings.SaveFolder = saveFolder;
        settings.Conflict = SaveConflict::Overwrite;
        if (!ReadCase(text, source, settings)) {
            ConverterResult notACase;
            notACase.AddError(L"not a case: " + text);
            return notACase;
        }
        return ImportFile(application, source, settings);
    });
}
