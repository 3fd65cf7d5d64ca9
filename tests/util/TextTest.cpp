/*
 * Unit tests for the text helpers: trimming a set of characters, comparing with or without a
 * count, reading a leading integer, and formatting with long wide arguments.
 */
#include "util/Text.h"

#include <gtest/gtest.h>

TEST(Text, TrimCharsRemovesSetCharactersFromBothEnds) {
    std::wstring text = L"  a b  ";
    EXPECT_EQ(TrimChars(text), L"a b");
    text = L"    ";
    EXPECT_EQ(TrimChars(text), L"");
    text = L"\t-x-\t ";
    EXPECT_EQ(TrimChars(text, L"\t -"), L"x");
}

TEST(Text, CompareTextWithACountIgnoresCaseOverThatManyCharacters) {
    // Without a count the comparison respects case, so these differ.
    EXPECT_NE(CompareText(L"ABC", L"abc"), 0);
    EXPECT_EQ(CompareText(L"COMPLETED yesterday", L"Completed", 9), 0);
    // With a count of 5 the comparison reaches the colon, and the shorter "Fail" sorts first.
    EXPECT_LT(CompareText(L"Fail", L"Fail:", 5), 0);
    EXPECT_FALSE(StartsWithNoCase(L"Stop", L"Stop at"));
}

TEST(Text, TextToIntReadsTheLeadingIntegerLikeAtoi) {
    EXPECT_EQ(TextToInt("1abc"), 1);
    EXPECT_EQ(TextToInt(" \t-42 7"), -42);
    EXPECT_EQ(TextToInt("abc"), 0);
    EXPECT_EQ(TextToInt("- 5"), 0);
    // A value past the int range gives INT_MAX.
    EXPECT_EQ(TextToInt("99999999999999999999"), 2147483647);
}

TEST(Text, FormatTextTakesWideStringsOfAnyLength) {
    // A 600-character argument checks that the result is not cut to a fixed length.
    const std::wstring longPath(600, L'p');
    EXPECT_EQ(FormatText(L"Can not Open Workbook [%s]\n", longPath.c_str()),
              L"Can not Open Workbook [" + longPath + L"]\n");
    EXPECT_EQ(FormatText(L"Stop at: %d/%d", 3, 3), L"Stop at: 3/3");
}
