#include "util/AnsiText.h"

#include <gtest/gtest.h>

TEST(AnsiText, RoundTripsNonAsciiTextThroughACodePage) {
    EXPECT_EQ(ToNarrowAnsi(L"café", 1252), "caf\xE9");
    EXPECT_EQ(ToWideAnsi("caf\xE9", 1252), L"café");

    const std::wstring chinese = L"中文报表.xls";
    const std::string gbk = ToNarrowAnsi(chinese, 936);
    EXPECT_EQ(gbk, "\xD6\xD0\xCE\xC4\xB1\xA8\xB1\xED.xls");
    EXPECT_EQ(ToWideAnsi(gbk, 936), chinese);

    // The system ANSI code page is the default, both ways.
    const std::wstring text = L"Résumé ü";
    EXPECT_EQ(ToWideAnsi(ToNarrowAnsi(text)), text);
}

TEST(AnsiText, UnrepresentableCharactersBecomeTheReplacementCharacter) {
    EXPECT_EQ(ToNarrowAnsi(L"a中b", 1252), "a?b");
}

TEST(AnsiText, KeepsEmbeddedAndEmptyTextExactly) {
    EXPECT_EQ(ToWideAnsi(""), L"");
    EXPECT_EQ(ToNarrowAnsi(L""), "");
    EXPECT_EQ(ToWideAnsi(std::string_view("a\0b", 3)), std::wstring(L"a\0b", 3));
}
