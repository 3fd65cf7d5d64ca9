#include "util/FileTypes.h"

#include <gtest/gtest.h>

TEST(IsSupportedFileType, AcceptsListedExtensionsInLowerCaseOnly) {
    for (const wchar_t* name : {L"a.xls", L"a.xlsx", L"a.xlw", L"a.prn", L"a.txt", L"a.csv", L"a.mdb",
                                L"a.mde", L"a.accdb", L"a.accde", L"a.dbf", L"a.xml"})
        EXPECT_TRUE(IsSupportedFileType(name)) << name;

    EXPECT_FALSE(IsSupportedFileType(L"C:\\d\\a.XLS"));
    EXPECT_FALSE(IsSupportedFileType(L"C:\\d\\a.xlsm"));
    EXPECT_FALSE(IsSupportedFileType(L"C:\\d.xls\\readme"));
    EXPECT_FALSE(IsSupportedFileType(L"xls"));
}

TEST(IsWorkbookFormat, AcceptsOnlyWholeWorkbookCodes) {
    for (int code : {16, 29, 33, 39, 43, 50, 51, 52, 56}) EXPECT_TRUE(IsWorkbookFormat(code)) << code;
    for (int code : {0, 6, 42, 44, 57, -4143}) EXPECT_FALSE(IsWorkbookFormat(code)) << code;
}
