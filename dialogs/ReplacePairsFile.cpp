/*
 * Reads replacement pairs from a user-chosen file, choosing by extension between a line-by-line
 * text reader and a reader that opens the file in the spreadsheet application and takes the first
 * worksheet's used range. Both readers append to the caller's vector and never clear it, so pairs
 * already present stay in front.
 */
#include "dialogs/ReplacePairsFile.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "util/AnsiText.h"
#include "util/Paths.h"

#include <filesystem>
#include <fstream>
#include <memory>

PairsFileResult LoadPairsFile(const std::wstring& path, std::vector<ReplacementPair>& pairs) {
    std::wstring extension;
    SplitExtension(path, nullptr, &extension);
    // Any other extension, or none, goes to the workbook reader.
    if (extension == L"txt" || extension == L"csv") return LoadPairsFromText(path, pairs);
    return LoadPairsFromWorkbook(path, pairs);
}

PairsFileResult LoadPairsFromText(const std::wstring& path, std::vector<ReplacementPair>& pairs) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return PairsFileResult::NotOpened;
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    std::string line;
    UINT codePage = CP_ACP;
    // The byte order mark is looked for only at the start of the first line; once seen, the rest
    // of the file is decoded as UTF-8, otherwise every line uses the ANSI code page.
    for (bool first = true; ReadProjectLine(in, line); first = false) {
        if (first && line.starts_with(kUtf8Mark)) {
            codePage = CP_UTF8;
            line.erase(0, kUtf8Mark.size());
        }
        const std::size_t comma = line.find(',');
        // Only the first comma splits: "a,b,c" gives value "a" and replacement "b,c", and ",x"
        // gives an empty value.
        if (comma == std::string::npos) continue;
        pairs.push_back({ToWideAnsi(std::string_view(line).substr(0, comma), codePage),
                         ToWideAnsi(std::string_view(line).substr(comma + 1), codePage)});
    }
    return PairsFileResult::Loaded;
}

PairsFileResult LoadPairsFromWorkbook(const std::wstring& path, std::vector<ReplacementPair>& pairs) {
    auto application = std::make_unique<CVexApplication>();
    // Quits the instance on every way out, after the workbook below has been
    // closed; the wrappers beneath it go with the application object.
    struct QuitOnExit {
        CVexApplication& application;
        ~QuitOnExit() { application.Quit(); }
    } quit{*application};
    if (!application->IsValid()) return PairsFileResult::NotOpened;
    application->Visible(false);

    // Deleting the workbook's wrapper closes it without saving.
    std::unique_ptr<CVexBook> book(application->Open(path));
    // The guard was declared before book, so on every return the workbook wrapper is destroyed
    // first and Quit runs after it.
    if (!book) return PairsFileResult::NotOpened;
    CVexSheet* sheet = book->GetWorksheet(1L);
    CVexRange* used = sheet ? sheet->UsedRange() : nullptr;
    if (!used) return PairsFileResult::NotOpened;
    CVexRange* columns = used->Columns();
    // Both the column count and the width reported by GetValues must be 2; a sheet using one or
    // three columns gives NotTwoColumns.
    if (!columns || columns->Count() != 2) return PairsFileResult::NotTwoColumns;

    long rows = 0, width = 0;
    std::vector<std::wstring> values;
    if (!used->GetValues(rows, width, values) || width != 2) return PairsFileResult::NotOpened;
    // Values arrive row by row, two per row: row 3 takes values[6] and values[7].
    for (long row = 0; row < rows; ++row)
        pairs.push_back({std::move(values[row * 2]), std::move(values[row * 2 + 1])});
    return PairsFileResult::Loaded;
}
