#include "util/Text.h"

#include <gtest/gtest.h>

TEST(TrimChars, RemovesSetCharactersFromBothEndsOnly) {
    std::wstring text = L"  a b  ";
    EXPECT_EQ(TrimChars(text), L"a b");

    text = L"    ";
    EXPECT_EQ(TrimChars(text), L"");

    text = L"\t-x-\t ";
    EXPECT_EQ(TrimChars(text, L"\t -"), L"x");

    text = L"\tx ";  // the default set is the blank alone
    EXPECT_EQ(TrimChars(text), L"\tx");
}

TEST(CompareText, CountZeroIsExactAndCountLimitsACaseBlindComparison) {
    EXPECT_EQ(CompareText(L"abc", L"abc"), 0);
    EXPECT_LT(CompareText(L"ABC", L"abc"), 0);
    EXPECT_GT(CompareText(L"abd", L"abc"), 0);

    EXPECT_EQ(CompareText(L"COMPLETED yesterday", L"Completed", 9), 0);
    EXPECT_NE(CompareText(L"Fail", L"Fail:", 5), 0);
    EXPECT_LT(CompareText(L"Fail", L"Fail:", 5), 0);

    EXPECT_TRUE(StartsWithNoCase(L"stop at: 2/3", L"Stop at"));
    EXPECT_FALSE(StartsWithNoCase(L"Stop", L"Stop at"));
}

TEST(CaseMapping, ChangesOnlyAsciiLetters) {
    std::wstring text = L"Abc.xlsÉé";
    EXPECT_EQ(ToUpperInPlace(text), L"ABC.XLSÉé");
    EXPECT_EQ(ToLowerInPlace(text), L"abc.xlsÉé");
}

TEST(TextToInt, ReadsTheLeadingIntegerLikeAtoi) {
    EXPECT_EQ(TextToInt("1abc"), 1);
    EXPECT_EQ(TextToInt(" \t-42 7"), -42);
    EXPECT_EQ(TextToInt("+5"), 5);
    EXPECT_EQ(TextToInt("abc"), 0);
    EXPECT_EQ(TextToInt(""), 0);
    EXPECT_EQ(TextToInt("- 5"), 0);
    EXPECT_EQ(TextToInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(TextToInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(TextToInt(L"  12x"), 12);
}

TEST(IntToText, WritesDigitsInTheRadix) {
    EXPECT_EQ(IntToText(255, 16), L"ff");
    EXPECT_EQ(IntToText(-12), L"-12");
    EXPECT_EQ(IntToText(5, 2), L"101");
}

TEST(FormatText, TakesWideStringsAndAnyLength) {
    EXPECT_EQ(FormatText(L"Error in font name [%s] setting\n", L"Arial"),
              L"Error in font name [Arial] setting\n");
    EXPECT_EQ(FormatText(L"Stop at: %d/%d", 3, 3), L"Stop at: 3/3");

    const std::wstring longPath(600, L'p');
    const std::wstring note = FormatText(L"Can not Open Workbook [%s]\n", longPath.c_str());
    EXPECT_EQ(note, L"Can not Open Workbook [" + longPath + L"]\n");
}
