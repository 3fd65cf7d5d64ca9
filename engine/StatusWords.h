// Status words of a file entry. They are stored in project files and the
// runner compares their beginnings (ignoring letter case), so the texts must
// not change. The "%d/%d" forms take an operation number (from 1) and the
// operation count.
#pragma once

namespace StatusWords {

inline constexpr wchar_t kUnprocessed[] = L"Unprocessed";
inline constexpr wchar_t kProcessing[] = L"Processing: %d/%d";
inline constexpr wchar_t kCompleted[] = L"Completed";
inline constexpr wchar_t kErrorStop[] = L"Error Stop: %d/%d";
inline constexpr wchar_t kFail[] = L"Fail";
inline constexpr wchar_t kStopAt[] = L"Stop at: %d/%d";
inline constexpr wchar_t kStop[] = L"Stop";

}  // namespace StatusWords
