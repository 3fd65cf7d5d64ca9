// Replacement pairs read in bulk from a file the user chose: a text file of
// comma-separated lines, or a workbook whose first worksheet uses exactly two
// columns (value, replacement).
#pragma once
#include "operations/BatchOperationReplace.h"

#include <string>
#include <vector>

enum class PairsFileResult {
    Loaded,            // pairs appended (possibly none)
    NotOpened,         // the file could not be read or opened as a workbook
    NotTwoColumns,     // the workbook's first worksheet does not use 2 columns
};

// Appends the file's pairs to `pairs`. Files whose extension (after the last
// ".") is "txt" or "csv" are read as text, every other file as a workbook
// through the spreadsheet application.
PairsFileResult LoadPairsFile(const std::wstring& path, std::vector<ReplacementPair>& pairs);

// Text: each line holding a comma gives one pair, the value before the first
// comma and the replacement after it (further commas included); other lines
// are skipped. Lines are ANSI code page text, or UTF-8 after a UTF-8 byte
// order mark, of any length.
PairsFileResult LoadPairsFromText(const std::wstring& path, std::vector<ReplacementPair>& pairs);

// A workbook: the used range of its first worksheet, row by row.
PairsFileResult LoadPairsFromWorkbook(const std::wstring& path, std::vector<ReplacementPair>& pairs);
