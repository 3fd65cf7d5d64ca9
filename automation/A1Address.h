// Cell addresses in A1 style, built from row and column numbers (from 1).
// Used when no application is at hand to convert an R1C1 address.
#pragma once
#include <string>

// The column's letters: 1 A, 26 Z, 27 AA, 52 AZ, 53 BA, 702 ZZ, 703 AAA.
// Empty for column 0.
std::wstring ColumnLetters(unsigned column);

// "B2:D5" for rows 2 to 5 and columns 2 to 4. False, with address untouched,
// when the first row or column is 0 or the last comes before the first.
bool BuildA1Address(unsigned firstRow, unsigned firstColumn, unsigned lastRow, unsigned lastColumn,
                    std::wstring& address);
