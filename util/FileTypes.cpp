/*
 * Answers membership questions by linear search of fixed tables: a path's extension (text after
 * its last dot, exact match) and a file-format code.
 */
#include "util/FileTypes.h"

#include "util/Paths.h"

#include <algorithm>
#include <array>
#include <string>

bool IsSupportedFileType(std::wstring_view path) {
    static constexpr std::array<std::wstring_view, 12> kExtensions = {
        L"xls", L"xlsx", L"xlw", L"prn", L"txt", L"csv",
        L"mdb", L"mde", L"accdb", L"accde", L"dbf", L"xml"};
    std::wstring extension;
    // A path without a dot gives an empty extension, which is not in the table.
    SplitExtension(path, nullptr, &extension);
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

bool IsWorkbookFormat(int fileFormat) {
    static constexpr std::array<int, 9> kWorkbookFormats = {16, 29, 33, 39, 43, 50, 51, 52, 56};
    return std::find(kWorkbookFormats.begin(), kWorkbookFormats.end(), fileFormat) !=
           kWorkbookFormats.end();
}
