/*
 * Checks that file-type recognition needs the lowercase extension at the end of the file name, and
 * that only the listed format codes count as workbooks.
 */
#include "util/FileTypes.h"

#include <gtest/gtest.h>

TEST(FileTypes, ExtensionsAreMatchedInLowerCaseOnly) {
    EXPECT_TRUE(IsSupportedFileType(L"C:\\d\\a.accde"));
    EXPECT_FALSE(IsSupportedFileType(L"C:\\d\\a.XLS"));
    EXPECT_FALSE(IsSupportedFileType(L"C:\\d\\a.xlsm"));
    // Here ".xls" belongs to a folder, and the file name itself has no extension.
    EXPECT_FALSE(IsSupportedFileType(L"C:\\d.xls\\readme"));
}

TEST(FileTypes, WorkbookFormatsExcludeTextAndUnknownCodes) {
    for (int code : {16, 29, 33, 39, 43, 50, 51, 52, 56}) EXPECT_TRUE(IsWorkbookFormat(code)) << code;
    for (int code : {0, 6, 42, 45, 57}) EXPECT_FALSE(IsWorkbookFormat(code)) << code;
}
