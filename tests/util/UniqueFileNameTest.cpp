/*
 * Tests for choosing a free file name. Names already taken get a three-digit number from 001 to
 * 999, placed before the last extension of the file name only. Each test makes its files in its
 * own scratch folder with Touch.
 */
#include "util/UniqueFileName.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

void Touch(const std::wstring& path) {
    // CREATE_ALWAYS makes the file or empties an existing one, and the handle is closed at once,
    // so only the name is left taken.
    CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

}  // namespace

TEST(MakeUniqueFileName, KeepsAFreeNameAndNumbersPastTakenOnes) {
    const std::wstring dir = testsupport::ScratchDir(L"unique-name");
    std::wstring unique;
    ASSERT_TRUE(MakeUniqueFileName(dir + L"\\x.xls", unique));
    EXPECT_EQ(unique, dir + L"\\x.xls");

    Touch(dir + L"\\x.xls");
    // Both x.xls and x_001.xls are taken, so numbering goes on to 002.
    Touch(dir + L"\\x_001.xls");
    ASSERT_TRUE(MakeUniqueFileName(dir + L"\\x.xls", unique));
    EXPECT_EQ(unique, dir + L"\\x_002.xls");

    Touch(dir + L"\\plain");
    ASSERT_TRUE(MakeUniqueFileName(dir + L"\\plain", unique));
    // A name without an extension gets the number at its end.
    EXPECT_EQ(unique, dir + L"\\plain_001");
}

TEST(MakeUniqueFileName, NumbersTheFileNameNeverAFolderOfThePath) {
    const std::wstring folder = testsupport::ScratchDir(L"unique-name-folder") + L"\\v1.2";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    Touch(folder + L"\\report");
    std::wstring unique;
    ASSERT_TRUE(MakeUniqueFileName(folder + L"\\report", unique));
    EXPECT_EQ(unique, folder + L"\\report_001");

    Touch(folder + L"\\data.v2.csv");
    ASSERT_TRUE(MakeUniqueFileName(folder + L"\\data.v2.csv", unique));
    // Only the last dot of the file name counts, so the number goes before ".csv".
    EXPECT_EQ(unique, folder + L"\\data.v2_001.csv");
}

TEST(MakeUniqueFileName, FailsWithAnEmptyResultWhenAll999NamesAreTaken) {
    const std::wstring dir = testsupport::ScratchDir(L"unique-name-full");
    Touch(dir + L"\\f.csv");
    // The plain name and all 999 numbered names are taken, which leaves no number free.
    for (int i = 1; i <= 999; ++i) {
        wchar_t name[16];
        swprintf(name, 16, L"\\f_%03d.csv", i);
        Touch(dir + name);
    }
    std::wstring unique;
    EXPECT_FALSE(MakeUniqueFileName(dir + L"\\f.csv", unique));
    // On failure the output is emptied rather than left holding a candidate.
    EXPECT_EQ(unique, L"");
}
