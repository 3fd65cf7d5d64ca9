// Joining and splitting backslash-separated paths, and the existence test.
// The folder of a path is the text before its last backslash, the file name
// the text after it.
#pragma once
#include <string>
#include <string_view>

// folder + "\" + name, with exactly one backslash between them. An empty
// folder gives the name alone, so that JoinPath undoes SplitPath.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// Splits at the last backslash; without one the folder is empty and the name
// is the whole path. A null output is not written.
void SplitPath(std::wstring_view path, std::wstring* folder, std::wstring* name);

// Splits at the last "." anywhere in the path (folders included): base is the
// text before it, extension the text after it. Returns the extension's
// position in the path, or npos when there is no "." (base := path,
// extension := empty). A null output is not written.
std::size_t SplitExtension(std::wstring_view path, std::wstring* base, std::wstring* extension);

// True when the path names an existing folder.
bool FolderExists(const std::wstring& path);

// True when the path names a file that can be opened for reading; a folder,
// a missing file or one that cannot be read gives false.
bool FileExists(const std::wstring& path);
