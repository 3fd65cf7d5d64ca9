// The list of columns (by letters) or rows (by numbers) that a formula goes
// into: items separated by ",", each a name or a range "first-last", such
// as "a,b,f" or "b-g" for columns and "1,2,5" or "2-6" for rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Only this many characters of a list are read.
inline constexpr std::size_t kLineListCapacity = 256;

// Both normalise `text` in place (a "," appended, blanks trimmed at both
// ends, upper case), append the indices it names to `indices` (in the order
// written, duplicates kept, a range in ascending order) and return whether
// it is valid. Blanks and tabs are skipped anywhere; an empty item names
// nothing and a range that ends below its start names nothing.
//
// Columns: one or two letters, A = 1 up to SR = 512; a name beyond SR names
// nothing, and as the end of a range keeps only the range's start.
// Rows: one to four digits.
bool ParseColumnList(std::wstring& text, std::vector<int>& indices);
bool ParseRowList(std::wstring& text, std::vector<int>& indices);
