// What the converter tools share for each file they write: the rule for a
// target that exists already, the target's name under that rule, and the
// outcome the file's row shows.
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

// The file to write: the wanted path itself under Overwrite, the first free
// numbered name ("_001" ...) under Rename; empty when none is free.
std::wstring ResolveTarget(const std::wstring& wanted, SaveConflict conflict);

// Whether two paths name the same file, letter case ignored.
bool IsSamePath(const std::wstring& path, const std::wstring& other);
