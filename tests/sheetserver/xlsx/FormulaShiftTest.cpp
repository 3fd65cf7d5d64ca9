/*
 * Tests ShiftFormula(text, rows, columns), which moves the relative row and column parts of each
 * reference and leaves absolute parts, quoted text, names, functions, numbers and error literals
 * alone. A reference moved off the grid becomes #REF!.
 */
#include <gtest/gtest.h>

#include "formats/xlsx/FormulaShift.h"

using sheet::xlsx::ShiftFormula;

TEST(FormulaShift, RelativePartsMoveAndAbsolutePartsStay) {
    EXPECT_EQ(ShiftFormula(L"B2*2", 1, 0), L"B3*2");
    // Moved by 2 rows and 3 columns, the lower-case b2 comes back upper case as E4, while $B2 gets
    // only the row change and becomes $B4.
    EXPECT_EQ(ShiftFormula(L"$B$2+B$2+$B2+b2", 2, 3), L"$B$2+E$2+$B4+E4");
    EXPECT_EQ(ShiftFormula(L"SUM(B2:B5)/COUNT($B$2:B5)", 1, 1), L"SUM(C3:C6)/COUNT($B$2:C6)");
    // Whole-column ranges take only the column offset, so the 5 rows are ignored.
    EXPECT_EQ(ShiftFormula(L"SUM(A:A)+SUM($C:D)", 5, 1), L"SUM(B:B)+SUM($C:E)");
    EXPECT_EQ(ShiftFormula(L"SUM(2:3)+SUM($4:5)", 1, 9), L"SUM(3:4)+SUM($4:6)");
    EXPECT_EQ(ShiftFormula(L"Calc!B6+'My Sheet'!A1", 1, 0), L"Calc!B7+'My Sheet'!A2");
}

TEST(FormulaShift, TextNamesFunctionsAndNumbersStay) {
    EXPECT_EQ(ShiftFormula(L"\"A1\"&A1&\"say \"\"B2\"\"\"", 1, 0), L"\"A1\"&A2&\"say \"\"B2\"\"\"");
    EXPECT_EQ(ShiftFormula(L"LOG10(A1)+ATAN2(B1,C1)", 1, 0), L"LOG10(A2)+ATAN2(B2,C2)");
    EXPECT_EQ(ShiftFormula(L"TaxRate*A1+Table1[Col1]", 1, 0), L"TaxRate*A2+Table1[Col1]");
    EXPECT_EQ(ShiftFormula(L"1.5E+3+A1*2.5", 1, 0), L"1.5E+3+A2*2.5");
    EXPECT_EQ(ShiftFormula(L"IF(ISNA(A1),#N/A,TRUE)", 1, 0), L"IF(ISNA(A2),#N/A,TRUE)");
    EXPECT_EQ(ShiftFormula(L"'Q1 A1'!B2", 0, 1), L"'Q1 A1'!C2");
}

TEST(FormulaShift, ReferencesPushedOffTheGridBecomeErrors) {
    // Moving A1 up one row would give row 0, which is off the grid.
    EXPECT_EQ(ShiftFormula(L"A1+1", -1, 0), L"#REF!+1");
    EXPECT_EQ(ShiftFormula(L"XFD1", 0, 1), L"#REF!");
    EXPECT_EQ(ShiftFormula(L"$A$1+A1048576", 1, 0), L"$A$1+#REF!");
}
