// What the converter tools share for each file they write: where its files
// go, the rule for a target that exists already, the target's name under
// that rule, and the outcome the file's row shows.
#pragma once
#include <string>
#include <vector>

enum class SaveConflict { Rename, Overwrite };

struct ConverterResult {
    bool Completed = false;
    std::vector<std::wstring> Targets;  // the files saved (or being saved) to
    std::wstring FileListText;          // the row's Target File text
    std::wstring ErrorText;             // one line per failure, naming what and where

    void AddError(const std::wstring& line) { ErrorText += line + L"\n"; }
};

// The save folder as the tools take it: blanks around it and one trailing
// backslash removed (a drive's root keeps its backslash).
std::wstring NormalizeSaveFolder(std::wstring folder);

// Where a source's results go: the save folder, or the source's own folder
// when it is empty, and the source's file name without its extension.
struct TargetStem {
    std::wstring Stem;      // "Book1" of "C:\in\Book1.xlsx"
    std::wstring StemPath;  // the folder and the stem: "C:\out\Book1"
};
// False, with the reason in the result, when the save folder does not exist
// (it may have gone since the run started).
bool ResolveTargetStem(const std::wstring& source, const std::wstring& saveFolder, TargetStem& stem,
                       ConverterResult& result);

// The file to write: the wanted path itself under Overwrite, the first free
// numbered name ("_001" ...) under Rename; empty, with the reason in the
// result, when none is free (Rename never replaces a file, even one it
// cannot read), when the target is read-only, when the path is too long for
// a file name, or when it names the source itself, so that a source is never
// written over.
std::wstring ResolveTarget(const std::wstring& wanted, SaveConflict conflict, const std::wstring& source,
                           ConverterResult& result);

// Whether two paths name the same file: the same full path, letter case
// ignored, or, for files that exist, the same file on the same volume
// under any other spelling (a short name, "..", another case).
bool IsSameFile(const std::wstring& path, const std::wstring& other);
