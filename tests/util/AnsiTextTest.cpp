/*
 * Checks that wide text converts to and from a given code page or the system one. A character the
 * target code page lacks becomes '?'.
 */
#include "util/AnsiText.h"

#include <gtest/gtest.h>

TEST(AnsiText, RoundTripsNonAsciiTextThroughACodePage) {
    EXPECT_EQ(ToNarrowAnsi(L"café", 1252), "caf\xE9");
    EXPECT_EQ(ToWideAnsi("caf\xE9", 1252), L"café");
    EXPECT_EQ(ToNarrowAnsi(L"中文.xls", 936), "\xD6\xD0\xCE\xC4.xls");
    EXPECT_EQ(ToWideAnsi("\xD6\xD0\xCE\xC4.xls", 936), L"中文.xls");
    EXPECT_EQ(ToWideAnsi(ToNarrowAnsi(L"Résumé")), L"Résumé");  // the system ANSI code page
    EXPECT_EQ(ToNarrowAnsi(L"a中b", 1252), "a?b");
}
