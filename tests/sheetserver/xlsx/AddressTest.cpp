/*
 * Tests address text in the sheet model. Column letters convert both ways for every column up to
 * kMaxColumns. Range text in A1 style, with dollar signs, reversed corners or whole rows and
 * columns, parses to a RangeRef with the top-left corner first, and malformed text is refused. The
 * tests also check that Sheet::UsedRange bounds only cells with content, and that a Workbook
 * interns equal formats to one index and matches sheet and property names whatever their letter
 * case.
 */
#include <gtest/gtest.h>

#include "model/Address.h"
#include "model/Workbook.h"

using namespace sheet;

TEST(Address, ColumnLettersRoundTripOverTheWholeGrid) {
    EXPECT_EQ(ColumnLetters(26), L"Z");
    EXPECT_EQ(ColumnLetters(27), L"AA");
    EXPECT_EQ(ColumnLetters(52), L"AZ");
    EXPECT_EQ(ColumnLetters(53), L"BA");
    // ZZ is 26*26 + 26 = 702, the last two-letter column, so 703 is the first that needs three
    // letters.
    EXPECT_EQ(ColumnLetters(702), L"ZZ");
    EXPECT_EQ(ColumnLetters(703), L"AAA");
    EXPECT_EQ(ColumnLetters(kMaxColumns), L"XFD");
    // Every column is round-tripped, so a wrong carry between letters shows up at the exact column
    // number streamed into the failure message.
    for (int32_t col = 1; col <= kMaxColumns; ++col) {
        int32_t parsed = 0;
        ASSERT_TRUE(ParseColumnLetters(ColumnLetters(col), parsed)) << col;
        ASSERT_EQ(parsed, col);
    }
    int32_t col = 0;
    EXPECT_TRUE(ParseColumnLetters(L"xfd", col));
    // Only letters are taken: empty text, anything past XFD, a fourth letter, digits, dollar signs
    // and other characters are all refused.
    for (const wchar_t* bad : {L"", L"XFE", L"AAAA", L"A1", L"$A", L"A-"}) EXPECT_FALSE(ParseColumnLetters(bad, col)) << bad;
}

TEST(Address, RangesInEveryAcceptedForm) {
    struct Case {
        const wchar_t* text;
        RangeRef expected;
    };
    // A RangeRef is written as {{row, column}, {row, column}}, so "b2:d5" gives {{2,2},{5,4}}.
    // Reversed corners are put in order, "A:A" spans rows 1 to kMaxRows, and "1:3" spans columns 1
    // to kMaxColumns.
    const Case cases[] = {
        {L"A1", {{1, 1}, {1, 1}}},
        {L"b2:d5", {{2, 2}, {5, 4}}},
        {L"$A$1", {{1, 1}, {1, 1}}},
        {L"$B2:D$5", {{2, 2}, {5, 4}}},
        {L"D5:B2", {{2, 2}, {5, 4}}},
        {L"A:A", {{1, 1}, {kMaxRows, 1}}},
        {L"D:B", {{1, 2}, {kMaxRows, 4}}},
        {L"1:3", {{1, 1}, {3, kMaxColumns}}},
        {L"$2:$4", {{2, 1}, {4, kMaxColumns}}},
        {L"XFD1048576", {{kMaxRows, kMaxColumns}, {kMaxRows, kMaxColumns}}},
    };
    for (const auto& c : cases) {
        RangeRef range;
        ASSERT_TRUE(ParseRange(std::wstring_view(c.text), range)) << c.text;
        EXPECT_EQ(range, c.expected) << c.text;
    }
    // A range whose corners are the same cell is formatted as that single cell.
    EXPECT_EQ(FormatRange({{2, 2}, {5, 4}}), L"B2:D5");
    EXPECT_EQ(FormatRange({{7, 3}, {7, 3}}), L"C7");
}

TEST(Address, MalformedOrOffGridAddressesAreRefused) {
    // Sheet-qualified text, spaces, unions, R1C1 style, doubled dollar signs, row 0, digit runs
    // too long for the grid and bare names are all refused.
    for (const wchar_t* bad : {L"", L"A0", L"A1:", L":A1", L"A1:B2:C3", L"Sheet1!A1", L"A 1", L" A1", L"XFE1",
                               L"A1048577", L"1:A", L"A:1", L"A1,B2", L"R1C1", L"$$A1", L"A$$1", L"0:3",
                               L"A99999999999", L"Name"}) {
        RangeRef range;
        EXPECT_FALSE(ParseRange(std::wstring_view(bad), range)) << bad;
    }
}

TEST(UsedRange, IsTheBoxOfCellsWithContentOnly) {
    Sheet sheet;
    // A sheet with no content has no used range, and a format alone does not give it one.
    EXPECT_FALSE(sheet.UsedRange());
    sheet.cells[{1, 1}].format = 3;  // formatted but empty
    EXPECT_FALSE(sheet.UsedRange());
    sheet.cells[{3, 3}].value = Value::Str(L"offset cell");
    sheet.cells[{4, 4}].value = Value::Num(99);
    EXPECT_EQ(*sheet.UsedRange(), (RangeRef{{3, 3}, {4, 4}}));
    sheet.cells[{2, 8}].formula = L"A1";  // a formula without a result counts
    sheet.cells[{10, 2}].value = Value::Bool(false);
    // The box grows to rows 2 to 10 and columns 2 to 8. A false boolean still counts as content.
    EXPECT_EQ(*sheet.UsedRange(), (RangeRef{{2, 2}, {10, 8}}));
}

TEST(Workbook, FormatsAreSharedAndNamesIgnoreLetterCase) {
    // Format index 0 is the default format, so the first format interned gets 1, interning the
    // same format again returns that index, and interning a default CellFormat returns 0.
    Workbook book = MakeNewWorkbook();
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0]->name, L"Sheet1");
    CellFormat bold;
    bold.bold = true;
    uint32_t index = book.InternFormat(bold);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(book.InternFormat(bold), index);
    EXPECT_EQ(book.InternFormat(CellFormat{}), 0u);

    // Matching ignores the case of accented letters too, but it does not strip accents, so "Ete"
    // finds nothing.
    book.sheets[0]->name = L"Été";
    EXPECT_EQ(book.FindSheet(L"éTÉ"), book.sheets[0].get());
    EXPECT_EQ(book.FindSheet(L"Ete"), nullptr);

    // The builtin property map compares keys without regard to case, so the upper-case lookup
    // finds the existing entry instead of adding a second one.
    book.properties.builtin[L"Hyperlink base"] = L"https://example.com/";
    EXPECT_EQ(book.properties.builtin[L"HYPERLINK BASE"], L"https://example.com/");
    EXPECT_EQ(book.properties.builtin.size(), 1u);
}
