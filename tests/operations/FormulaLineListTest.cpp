/*
 * Tests the parsers that turn a comma list of column letters or row numbers, with a-b ranges, into
 * index lists. Each parser rewrites the text it is given, appends to the vector passed in, and
 * returns false for text it refuses.
 */
#include "operations/FormulaLineList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ListCase {
    const wchar_t* text;
    bool valid;
    std::vector<int> indices;
};

// Checks one case. The indices are compared only when the parser accepts the text, and the failure
// message shows the text as the parser rewrote it.
void ExpectParsed(bool (*parse)(std::wstring&, std::vector<int>&), const ListCase& c) {
    std::wstring text = c.text;
    std::vector<int> indices;
    EXPECT_EQ(parse(text, indices), c.valid) << "text: " << std::string(text.begin(), text.end());
    if (c.valid) {
        EXPECT_EQ(indices, c.indices) << "text: " << std::string(text.begin(), text.end());
    }
}

}  // namespace

TEST(FormulaLineList, ColumnNamesRangesAndWhatIsRefused) {
    // Letters count from a=1, so z is 26, aa is 27 and sr is 19*26+18=512, while ss, at 513,
    // yields nothing. A reversed range, an empty item or empty text also yields nothing but stays
    // valid.
    const ListCase cases[] = {
        {L"a,b,f", true, {1, 2, 6}},
        {L"b-g", true, {2, 3, 4, 5, 6, 7}},
        {L"g-b", true, {}},
        {L"a,,b", true, {1, 2}},
        {L"A, a ,\tc", true, {1, 1, 3}},
        {L"z,aa,sr", true, {26, 27, 512}},
        {L"ss", true, {}},
        {L"sq-ss", true, {511}},
        {L"", true, {}},
        {L"abc", false, {}},
        {L"a1", false, {}},
        {L"a;b", false, {}},
        {L"a-b-c", false, {}},
    };
    for (const ListCase& c : cases) ExpectParsed(ParseColumnList, c);
}

TEST(FormulaLineList, RowNumbersRangesAndWhatIsRefused) {
    // Zero is accepted as a row, and duplicates and their order are kept, while a five-digit
    // number, a letter or a decimal point is refused.
    const ListCase cases[] = {
        {L"1,2,5", true, {1, 2, 5}},
        {L"2-6", true, {2, 3, 4, 5, 6}},
        {L"6-2", true, {}},
        {L"3,3,1", true, {3, 3, 1}},
        {L"9999, 0", true, {9999, 0}},
        {L"12345", false, {}},
        {L"1a", false, {}},
        {L"1.5", false, {}},
    };
    for (const ListCase& c : cases) ExpectParsed(ParseRowList, c);
}

TEST(FormulaLineList, TheTextIsNormalisedInPlaceAndAppendsToTheListGiven) {
    std::wstring text = L"  a,b,f ";
    std::vector<int> indices{9};
    ASSERT_TRUE(ParseColumnList(text, indices));
    // Leading blanks go, letters are upper-cased and a comma is appended, while the blank before
    // it stays.
    EXPECT_EQ(text, L"A,B,F ,");
    EXPECT_EQ(indices, (std::vector<int>{9, 1, 2, 6}));

    // Only the first 256 characters are read: the item cut there is dropped.
    std::wstring longList;
    for (int i = 0; i < 130; ++i) longList += L"1,";
    longList += L"2";
    std::vector<int> rows;
    ASSERT_TRUE(ParseRowList(longList, rows));
    // 130 copies of "1," plus a "2" make 261 characters, and the first 256 hold exactly 128
    // complete items.
    EXPECT_EQ(rows, std::vector<int>(128, 1));
}
