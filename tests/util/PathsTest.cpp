/*
 * Unit tests for the path helpers. Joining and splitting use the last backslash, and the extension
 * split uses the last dot in the whole path. FileExists is true only for a file that can be opened
 * for reading. Each file test works in its own scratch folder.
 */
#include "util/Paths.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(Paths, JoinAndSplitAtTheLastBackslash) {
    EXPECT_EQ(JoinPath(L"C:\\data", L"a.xls"), L"C:\\data\\a.xls");
    EXPECT_EQ(JoinPath(L"C:\\data\\", L"a.xls"), L"C:\\data\\a.xls");
    // An empty folder gives the bare name, with no leading backslash.
    EXPECT_EQ(JoinPath(L"", L"a.xls"), L"a.xls");

    // Both outputs start as "old" to show that SplitPath overwrites them, including with an empty
    // folder.
    std::wstring folder = L"old", name = L"old";
    SplitPath(L"C:\\a.b\\book.xls", &folder, &name);
    EXPECT_EQ(folder + L"|" + name, L"C:\\a.b|book.xls");
    SplitPath(L"book.xls", &folder, &name);
    EXPECT_EQ(folder + L"|" + name, L"|book.xls");
}

TEST(Paths, SplitExtensionUsesTheLastDotEvenInAFolderName) {
    std::wstring base, extension;
    // 16 is where the extension starts: "C:\d\report.old" is 15 characters and the dot is at 15.
    EXPECT_EQ(SplitExtension(L"C:\\d\\report.old.xls", &base, &extension), 16u);
    EXPECT_EQ(base + L"|" + extension, L"C:\\d\\report.old|xls");
    SplitExtension(L"C:\\v1.2\\report", &base, &extension);
    // The last dot lies in the folder "v1.2", and the split still uses it.
    EXPECT_EQ(base + L"|" + extension, L"C:\\v1|2\\report");
    EXPECT_EQ(SplitExtension(L"C:\\d\\report", &base, &extension), std::wstring::npos);
    EXPECT_EQ(base + L"|" + extension, L"C:\\d\\report|");
}

TEST(Paths, FileExistsOnlyForReadableFiles) {
    const std::wstring dir = testsupport::ScratchDir(L"file-exists");
    const std::wstring file = dir + L"\\present.txt";
    // Share mode 0 makes any other open fail while holder stays open.
    HANDLE holder = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FileExists(file));  // held without sharing: it cannot be read
    CloseHandle(holder);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(dir + L"\\missing.txt"));
}
