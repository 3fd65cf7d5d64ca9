#include "util/Paths.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(JoinPath, PutsExactlyOneBackslashBetweenFolderAndName) {
    EXPECT_EQ(JoinPath(L"C:\\data", L"a.xls"), L"C:\\data\\a.xls");
    EXPECT_EQ(JoinPath(L"C:\\data\\", L"a.xls"), L"C:\\data\\a.xls");
    EXPECT_EQ(JoinPath(L"", L"a.xls"), L"a.xls");
}

TEST(SplitPath, SplitsAtTheLastBackslash) {
    std::wstring folder = L"old", name = L"old";
    SplitPath(L"C:\\a.b\\c\\book.xls", &folder, &name);
    EXPECT_EQ(folder, L"C:\\a.b\\c");
    EXPECT_EQ(name, L"book.xls");

    SplitPath(L"book.xls", &folder, &name);
    EXPECT_EQ(folder, L"");
    EXPECT_EQ(name, L"book.xls");

    SplitPath(L"C:\\x\\", &folder, nullptr);
    EXPECT_EQ(folder, L"C:\\x");
}

TEST(SplitExtension, UsesTheLastDotAnywhereInThePath) {
    std::wstring base, extension;
    EXPECT_EQ(SplitExtension(L"C:\\d\\report.old.xls", &base, &extension), 16u);
    EXPECT_EQ(base, L"C:\\d\\report.old");
    EXPECT_EQ(extension, L"xls");

    // The only dot lies in a folder name: everything after it is the extension.
    SplitExtension(L"C:\\v1.2\\report", &base, &extension);
    EXPECT_EQ(base, L"C:\\v1");
    EXPECT_EQ(extension, L"2\\report");

    EXPECT_EQ(SplitExtension(L"C:\\d\\report", &base, &extension), std::wstring::npos);
    EXPECT_EQ(base, L"C:\\d\\report");
    EXPECT_EQ(extension, L"");
}

TEST(FileExists, IsTrueOnlyForReadableFiles) {
    const std::wstring dir = testsupport::ScratchDir(L"file-exists");
    const std::wstring file = dir + L"\\present.txt";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);

    // Held open without sharing by someone else: it cannot be read.
    EXPECT_FALSE(FileExists(file));
    CloseHandle(h);
    EXPECT_TRUE(FileExists(file));

    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(dir + L"\\missing.txt"));
}
