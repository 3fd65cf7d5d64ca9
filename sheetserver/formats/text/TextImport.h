// Reading text files into a one-sheet workbook: the plain open of .csv, .txt
// and .prn files, and the delimited and fixed-width imports with options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Workbook.h"

namespace sheet::text {

// Where the file's bytes come from when it carries no byte order mark and is
// not valid UTF-8: 1 Macintosh, 2 Windows (the ANSI code page), 3 MS-DOS (the
// OEM code page), or any other value taken as a code page number.
enum : int32_t { kOriginMacintosh = 1, kOriginWindows = 2, kOriginMsDos = 3 };

enum class TextLayout : int32_t { Delimited = 1, FixedWidth = 2 };

enum class TextQualifier : int32_t { DoubleQuote = 1, SingleQuote = 2, None = -4142 };

// How the values of one column become cells. Other codes (the date orders)
// are read as General.
enum class ColumnType : int32_t {
    General = 1,  // numbers and TRUE/FALSE become typed values, the rest text
    Text = 2,     // always text
    Skip = 9,     // not imported
};

// One column of a fixed-width layout: it starts at character `start` (from
// 0) of each line and runs to the start of the next column or the line end.
struct FixedWidthColumn {
    int32_t start = 0;
    ColumnType type = ColumnType::General;
    bool operator==(const FixedWidthColumn&) const = default;
};

struct TextImportOptions {
    int32_t origin = kOriginWindows;
    int32_t startRow = 1;  // the first line imported, from 1
    TextLayout layout = TextLayout::Delimited;

    // Delimited layout. With no delimiter chosen, a .csv file is split at
    // commas and any other file not at all.
    TextQualifier qualifier = TextQualifier::DoubleQuote;
    bool consecutiveDelimiter = false;  // a run of delimiters counts as one
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    bool space = false;
    wchar_t other = 0;  // one more delimiter character; 0 for none

    // Fixed-width layout, in any order. Characters before the first start
    // form a General column of their own.
    std::vector<FixedWidthColumn> columns;
};

// Imports `path` with the given options into `workbook` (replacing what it
// held): one worksheet named after the file without its extension. On failure
// returns false, leaves `workbook` as it was and says why in `error`.
bool OpenText(const std::wstring& path, const TextImportOptions& options, Workbook& workbook,
              std::wstring& error);

// The plain open: .csv files comma-separated, every other text file
// tab-separated, double quotes as the qualifier.
bool OpenTextFile(const std::wstring& path, Workbook& workbook, std::wstring& error);

// True for the extensions that OpenTextFile handles: .csv, .txt, .prn.
bool IsTextFileName(const std::wstring& path);

}  // namespace sheet::text
