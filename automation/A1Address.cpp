/*
 * Turns column numbers into letters and joins two corners into a range address such as "B2:D5",
 * after checking that rows and columns start at 1 and run in order.
 */
#include "automation/A1Address.h"

#include <algorithm>

std::wstring ColumnLetters(unsigned column) {
    // Base 26 without a zero digit: A..Z stand for 1..26.
    std::wstring letters;
    // Each turn takes the lowest letter from column minus one. For 28, 27 % 26 = 1 gives "B", then
    // 27 / 26 = 1 gives "A", and "BA" reversed is "AB".
    for (; column > 0; column = (column - 1) / 26) letters += static_cast<wchar_t>(L'A' + (column - 1) % 26);
    std::reverse(letters.begin(), letters.end());
    return letters;
}

bool BuildA1Address(unsigned firstRow, unsigned firstColumn, unsigned lastRow, unsigned lastColumn,
                    std::wstring& address) {
    if (firstRow < 1 || firstColumn < 1 || lastRow < firstRow || lastColumn < firstColumn) return false;
    address = ColumnLetters(firstColumn) + std::to_wstring(firstRow) + L':' + ColumnLetters(lastColumn) +
              std::to_wstring(lastRow);
    return true;
}
