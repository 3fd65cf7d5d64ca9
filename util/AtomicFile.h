// Replacing a file's contents in one step: the new contents go to a
// temporary file in the same folder, which then takes the old file's place.
// A reader, a crash or a failure in between sees the old file or the new
// one, never a part of either.
#pragma once
#include <string>
#include <string_view>

// Writes bytes to a new file beside path, flushes it to disk and moves it
// over path. On failure the temporary file is removed, an existing file at
// path is left byte for byte as it was, and error says what failed and why.
bool ReplaceFileContents(const std::wstring& path, std::string_view bytes, std::wstring& error);

// Whether ReplaceFileContents could succeed now: a new file can be made in
// path's folder and an existing file at path can be written and replaced
// (not read-only, not held by another program). Nothing is changed.
bool CanReplaceFile(const std::wstring& path, std::wstring& error);
