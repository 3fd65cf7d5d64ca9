// What the program knows about the installed application: the version
// message and the version of its program file.
#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "automation/VersionMessages.h"
#include "support/TestPaths.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Major versions with a release of their own map to their own message; 13 has none and gets the
// unknown-version message.
TEST(VersionMessages, NamedReleasesHaveTheirOwnMessage) {
    EXPECT_EQ(VersionMessageFor(5).stringId, 2061u);
    EXPECT_EQ(VersionMessageFor(14).stringId, 2068u);
    EXPECT_STREQ(VersionMessageFor(14).text, L"Microsoft Excel 2010 detected");
    EXPECT_EQ(VersionMessageFor(13).stringId, 2069u);
    EXPECT_STREQ(VersionMessageFor(13).text, L"Microsoft Excel unknown version");
}

// Each test copies the running test program into a scratch folder under the program file's name,
// so the version read back is the test program's own.
class ExcelFileVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This test program carries version 14.0.6425.1000; its copy plays the
        // application's program file.
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        ASSERT_TRUE(CopyFileW(self, (folder + L"\\EXCEL.EXE").c_str(), FALSE));
    }
    // Clears the stored identity so that no later test reads this folder.
    void TearDown() override { StoreExcelIdentity(0, 0, L""); }

    std::wstring folder = testsupport::ScratchDir(L"excel-file-version");
};

TEST_F(ExcelFileVersionTest, ReadsTheFourPartsFromTheStoredFolder) {
    // The folder is stored both with and without a trailing backslash, and both must reach the
    // same file.
    for (const std::wstring& stored : {folder, folder + L"\\"}) {
        StoreExcelIdentity(14, 6425, stored);
        // minor starts at -1 so that reading 0 proves it was written.
        int major = 0, minor = -1, build = 0, revision = 0;
        ASSERT_TRUE(GetExcelFileVersion(major, minor, build, revision));
        EXPECT_EQ(major, 14);
        EXPECT_EQ(minor, 0);
        EXPECT_EQ(build, 6425);
        EXPECT_EQ(revision, 1000);
    }
}

TEST_F(ExcelFileVersionTest, FailsWithoutTheProgramFile) {
    // On failure the outputs keep their values, so major stays 7.
    StoreExcelIdentity(14, 6425, folder + L"\\missing");
    int major = 7, minor = 7, build = 7, revision = 7;
    EXPECT_FALSE(GetExcelFileVersion(major, minor, build, revision));
    EXPECT_EQ(major, 7);
}

}  // namespace
