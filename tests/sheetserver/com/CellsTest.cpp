// The cell logic behind the automation members, in process: R1C1 formulas,
// references that follow inserted cells, Replace's edge cases and the file
// names SaveAs accepts.
#include "sheetserver/com/DispatchError.h"
#include "sheetserver/com/SaveFormats.h"
#include "sheetserver/com/cells/CellInsertion.h"
#include "sheetserver/com/cells/R1C1Formula.h"
#include "sheetserver/com/cells/RangeReplace.h"

#include <gtest/gtest.h>

using namespace sheetserver;
using sheet::CellRef;
using sheet::RangeRef;

namespace {

// Forwards to R1C1ToA1. With the default KeepAsWritten, numbered parts such as R1C1 come out with
// $ and bracketed offsets come out without it. From B3, for example, R[-1]C[1] gives row 3-1=2 and
// column 2+1=3, which is C2.
std::wstring A1(const wchar_t* formula, CellRef base, ReferenceMarks marks = ReferenceMarks::KeepAsWritten) {
    return R1C1ToA1(formula, base, marks);
}

// A workbook with the formula in Sheet1!Z1 (out of the way of the moves).
struct OneFormula {
    // Adds a second sheet so the tests can check that a reference qualified with that sheet's name
    // is left alone. The formula is keyed {row, column} at {1, 26}, which is Z1. The B3 inserts
    // and the AA1 insert in these tests do not shift that cell.
    explicit OneFormula(const wchar_t* formula) {
        book.sheets.push_back(std::make_unique<sheet::Sheet>());
        book.sheets[0]->name = L"Sheet1";
        book.sheets.push_back(std::make_unique<sheet::Sheet>());
        book.sheets[1]->name = L"Other";
        book.sheets[0]->cells[{1, 26}].formula = formula;
    }
    // Inserts into Sheet1 and then reads Z1 back by the same key, so the result is the formula as
    // the insert rewrote it. Calls on one object build on each other, as the edge test below
    // relies on.
    std::wstring AfterInsert(RangeRef range, InsertShift shift) {
        InsertCells(book, *book.sheets[0], range, shift, FormatOrigin::None);
        return book.sheets[0]->cells[{1, 26}].formula;
    }
    sheet::Workbook book;
};

// A single-cell range from {row 3, column 2} to itself, which is B3.
const RangeRef kB3{{3, 2}, {3, 2}};

// The one cell is A1. With the default empty formula, the cell holds a plain constant.
sheet::Sheet OneCell(sheet::Value value, std::wstring formula = L"") {
    sheet::Sheet sheet;
    sheet.cells[{1, 1}].value = std::move(value);
    sheet.cells[{1, 1}].formula = std::move(formula);
    return sheet;
}

sheet::Cell& A1Cell(sheet::Sheet& sheet) { return sheet.cells[CellRef{1, 1}]; }

// Searches rows and columns 1 to 10, A1:J10. The flags go into the options in the order whole,
// then matchCase.
size_t Replace(sheet::Workbook& book, sheet::Sheet& sheet, const wchar_t* what, const wchar_t* with, bool whole,
               bool matchCase) {
    return ReplaceInRange(book, sheet, {{1, 1}, {10, 10}}, {what, with, whole, matchCase});
}

}  // namespace

// A bare R or C means the base cell's own row or column. A lowercase r2c2 is read like R2C2.
TEST(R1C1Formula, ReferencesBecomeA1FromTheirCell) {
    const CellRef b3{3, 2};
    EXPECT_EQ(A1(L"R2C2:R5C4", {1, 1}, ReferenceMarks::Absolute), L"$B$2:$D$5");
    EXPECT_EQ(A1(L"R2C2:R5C4", {1, 1}, ReferenceMarks::Relative), L"B2:D5");
    EXPECT_EQ(A1(L"=R[-1]C[1]*RC", b3), L"=C2*B3");
    EXPECT_EQ(A1(L"=SUM(R1C1:R3C1)+r2c2", b3), L"=SUM($A$1:$A$3)+$B$2");
    EXPECT_EQ(A1(L"=R[1]C", b3, ReferenceMarks::AbsoluteRow), L"=B$4");
    EXPECT_EQ(A1(L"=R[1]C", b3, ReferenceMarks::AbsoluteColumn), L"=$B4");
    // From B3, a lone C becomes column B:B and a lone R becomes row 3:3.
    EXPECT_EQ(A1(L"=SUM(C)+SUM(R)", b3), L"=SUM(B:B)+SUM(3:3)") << "a whole column and a whole row";
    // Numbered rows keep their $ ($1:$3). From column B, the offsets C[1]:C[2] give columns 3 and
    // 4, which are C:D.
    EXPECT_EQ(A1(L"=SUM(R1:R3)+SUM(C[1]:C[2])", b3), L"=SUM($1:$3)+SUM(C:D)");
    // Sheet prefixes, quoted or not, pass through unchanged even when the sheet name itself looks
    // like R1C1.
    EXPECT_EQ(A1(L"=Sheet2!R1C1+'R1C1 sheet'!RC", b3), L"=Sheet2!$A$1+'R1C1 sheet'!B3");
}

TEST(R1C1Formula, NamesTextAndTheEdgeOfTheGridStayWhatTheyAre) {
    const CellRef a1{1, 1};
    // R2D2 is not read as a reference because D is not C. From A1, RC[1] is B1. The name Cost is
    // untouched.
    EXPECT_EQ(A1(L"=ROUND(RC[1],2)+Cost+R2D2", a1), L"=ROUND(B1,2)+Cost+R2D2");
    // R1C1 and RC inside a string literal, including its doubled quotes, stay text. Only the
    // reference after & is converted.
    EXPECT_EQ(A1(L"=\"R1C1 \"\"RC\"\"\"&R1C1", a1), L"=\"R1C1 \"\"RC\"\"\"&$A$1");
    // From A1, both R[-1] and C[-1] would land on row or column 0, so each becomes #REF!.
    EXPECT_EQ(A1(L"=R[-1]C+RC[-1]", a1), L"=#REF!+#REF!");
    // 1048577 is one past B1048576, the last row the insert test below uses.
    EXPECT_EQ(A1(L"=R1048577C1", a1), L"=#REF!") << "not a row of the grid";
    EXPECT_EQ(A1(L"plain text", a1), L"plain text");
}

// Inserting at B3 with a shift down moves column B from row 3 on. B2:B5 ends inside the moved
// part, so it grows to B2:B6, and $B$6 moves despite its $. B1 lies above the insert and C3 is in
// another column, so both stay.
TEST(InsertedCells, ReferencesIntoTheMovedBlockFollowIt) {
    EXPECT_EQ(OneFormula(L"SUM(B2:B5)+$B$6+B1+C3").AfterInsert(kB3, InsertShift::Down), L"SUM(B2:B6)+$B$7+B1+C3");
    EXPECT_EQ(OneFormula(L"SUM(A2:C5)+SUM(B:B)+SUM(2:4)").AfterInsert(kB3, InsertShift::Down),
              L"SUM(A2:C5)+SUM(B:B)+SUM(2:4)")
        << "areas reaching beyond the moved column, whole columns and rows stay";
    // Sheet1 names its own sheet with or without quotes, so both of those references move. Other
    // and the external [Book2] reference do not.
    EXPECT_EQ(OneFormula(L"Sheet1!B4+'Sheet1'!B3+Other!B3+[Book2]Sheet1!B3").AfterInsert(kB3, InsertShift::Down),
              L"Sheet1!B5+'Sheet1'!B4+Other!B3+[Book2]Sheet1!B3");
    // The 10 in LOG10 and the quoted "B3" are not cell references, so only the bare B3 moves.
    EXPECT_EQ(OneFormula(L"LOG10(B3)&\"B3\"&B3").AfterInsert(kB3, InsertShift::Down), L"LOG10(B4)&\"B3\"&B4");
    // Shifting right moves row 3 from column B on. C3 becomes D3 and B3:D3 becomes C3:E3, while A3
    // is left of the insert and stays.
    EXPECT_EQ(OneFormula(L"C3+B3:D3+A3").AfterInsert(kB3, InsertShift::Right), L"D3+C3:E3+A3");
    // B1048576 is in the last row and would be pushed off the grid, so the reference becomes
    // #REF!.
    EXPECT_EQ(OneFormula(L"B1048576").AfterInsert(kB3, InsertShift::Down), L"#REF!");
}

TEST(InsertedCells, NothingMovesWhenFilledCellsWouldFallOffTheGrid) {
    OneFormula book(L"B3");
    // Row 3 in the last column. A right shift anywhere in row 3 would push this filled cell off
    // the grid.
    const CellRef edge{3, 16384};
    book.book.sheets[0]->cells[edge].value = sheet::Value::Str(L"edge");
    // Inserting at A3 with a shift right would move the edge cell, so the whole insert is refused
    // with CallFailure.
    EXPECT_THROW(book.AfterInsert({{3, 1}, {3, 1}}, InsertShift::Right), CallFailure);
    // The second insert at AA1 leaves Z1 alone. Getting B3 back therefore shows the refused insert
    // did not rewrite it to C3 either.
    EXPECT_EQ(book.AfterInsert({{1, 27}, {1, 27}}, InsertShift::Down), L"B3") << "the formula itself never moved";
    EXPECT_EQ(book.book.sheets[0]->cells.at(edge).value.text, L"edge");
}

TEST(ReplaceInRange, EdgeCases) {
    sheet::Workbook book;
    sheet::Sheet text = OneCell(sheet::Value::Str(L"Äpfel und äpfel"));
    // An empty search text matches nothing even with whole-cell matching on.
    EXPECT_EQ(Replace(book, text, L"", L"x", true, false), 0u) << "empty text matches nothing";
    // The count is 1 even though both words changed, so it is not a count of occurrences.
    EXPECT_EQ(Replace(book, text, L"ÄPFEL", L"Birnen", false, false), 1u);
    EXPECT_EQ(A1Cell(text).value.text, L"Birnen und Birnen") << "letter case of non-ASCII letters ignored";

    // Removing x leaves text starting with =. It stays a string value and gets no formula.
    sheet::Sheet constant = OneCell(sheet::Value::Str(L"x=1"));
    Replace(book, constant, L"x", L"", false, true);
    EXPECT_EQ(A1Cell(constant).value, sheet::Value::Str(L"=1")) << "a constant never becomes a formula";
    EXPECT_TRUE(A1Cell(constant).formula.empty());

    // The formula cell's value of 20 is the result of B2*2. Editing the formula clears it rather
    // than keeping a result that no longer fits.
    sheet::Sheet formula = OneCell(sheet::Value::Num(20), L"B2*2");
    Replace(book, formula, L"*2", L"", false, true);
    EXPECT_EQ(A1Cell(formula).formula, L"B2");
    EXPECT_TRUE(A1Cell(formula).value.IsEmpty()) << "its old result is gone";

    // 0.1+0.2 is not exactly 0.3 as a double. The check shows an unmatched cell is never written
    // back through text.
    sheet::Sheet number = OneCell(sheet::Value::Num(0.1 + 0.2));
    EXPECT_EQ(Replace(book, number, L"9", L"8", false, true), 0u);
    EXPECT_EQ(A1Cell(number).value.number, 0.1 + 0.2) << "unmatched numbers keep every bit";

    // The "@" number format. The cell refers to it by format index 1 below.
    book.formats.push_back(sheet::CellFormat{.numberFormat = L"@"});
    sheet::Sheet textFormat = OneCell(sheet::Value::Str(L"a12"));
    A1Cell(textFormat).format = 1;
    // Without the text format, the result "12" could have been stored as a number. Here it stays
    // the string "12".
    Replace(book, textFormat, L"a", L"", false, true);
    EXPECT_EQ(A1Cell(textFormat).value, sheet::Value::Str(L"12")) << "cells formatted as text stay text";
}

TEST(SaveFormats, FileNamesMustFitTheFormat) {
    // A name with no extension gets the format's extension appended.
    EXPECT_EQ(TargetPathFor(L"C:\\out\\Book1", SaveFormatFromCode(51)), L"C:\\out\\Book1.xlsx");
    // The dot in the folder name out.d is not taken as an extension.
    EXPECT_EQ(TargetPathFor(L"C:\\out.d\\Book1", SaveFormatFromCode(44)), L"C:\\out.d\\Book1.htm");
    EXPECT_EQ(TargetPathFor(L"C:\\out\\a.txt", SaveFormatFromCode(6)), L"C:\\out\\a.txt");
    // An extension that belongs to no format is kept as given.
    EXPECT_EQ(TargetPathFor(L"C:\\out\\a.bak", SaveFormatFromCode(52)), L"C:\\out\\a.bak") << "no format's own";
    // An extension belonging to a different format is refused, not replaced.
    EXPECT_THROW(TargetPathFor(L"C:\\out\\a.xls", SaveFormatFromCode(51)), CallFailure);
    EXPECT_THROW(TargetPathFor(L"C:\\out\\a.xlsx", SaveFormatFromCode(52)), CallFailure);
    EXPECT_THROW(TargetPathFor(L"C:\\out\\a.csv", SaveFormatFromCode(45)), CallFailure);
    // Each of these codes is refused, one at a time, with the code in the failure message.
    for (int32_t code : {46, 57, 0, 999}) EXPECT_THROW(SaveFormatFromCode(code), CallFailure) << code;
    EXPECT_EQ(SaveFormatFromCode(50).kind, sheet::FileKind::Xlsb);
    EXPECT_EQ(TargetPathFor(L"C:\\out\\Book1", SaveFormatFromCode(50)), L"C:\\out\\Book1.xlsb");
    EXPECT_THROW(TargetPathFor(L"C:\\out\\a.xlsx", SaveFormatFromCode(50)), CallFailure);
    // The extension lookup ignores letter case (XLSB, XLSM) and looks only at the end of the path.
    EXPECT_EQ(SaveFormatForExtension(L"C:\\a.XLSB")->code, 50);
    // Two different codes give the same file kind.
    for (int32_t code : {56, -4143}) EXPECT_EQ(SaveFormatFromCode(code).kind, sheet::FileKind::Xls) << code;
    for (int32_t code : {39, 43}) EXPECT_EQ(SaveFormatFromCode(code).kind, sheet::FileKind::Xls95) << code;
    EXPECT_THROW(TargetPathFor(L"C:\\out\\a.xlsx", SaveFormatFromCode(56)), CallFailure);
    EXPECT_EQ(SaveFormatForExtension(L"C:\\a.XLSM")->code, 52);
    EXPECT_EQ(SaveFormatForExtension(L"C:\\a.xls")->code, 56);
}
