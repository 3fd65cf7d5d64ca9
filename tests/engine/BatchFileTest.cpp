/*
 * Tests that CBatchFile reads a file entry from a stream up to its end line and cuts long status
 * text.
 */
#include "engine/BatchFile.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(BatchFile, LoadReadsKeysByPrefixUpToItsEndLine) {
    std::istringstream in(
        "File:C:\\first.xls\r\nStatus:Fail\r\nTarget File:\r\nTarget File:C:\\t1.csv\r\n"
        "file:C:\\lower.xls\r\nFile:C:\\second.xls\r\nStatus:Completed\r\nChecked:0\r\n"
        "[End Files]\r\nFile:C:\\after.xls\r\n");
    CBatchFile file;
    EXPECT_TRUE(file.Load(in));
    EXPECT_EQ(file.GetPath(), L"C:\\second.xls");  // later lines replace earlier ones
    EXPECT_EQ(file.GetStatus(), L"Completed");
    ASSERT_EQ(file.GetTargetCount(), 1u);
    EXPECT_EQ(*file.GetTarget(0), L"C:\\t1.csv");
    // Only the non-empty Target File line was kept, so index 1 is past the end and gives null.
    EXPECT_EQ(file.GetTarget(1), nullptr);
    // Checked:0 clears the checked state.
    EXPECT_FALSE(file.IsChecked());

    CBatchFile withoutPath;
    std::istringstream noFile("Status:Completed\n[End Files]\n");
    // Without a File line, Load reports failure.
    EXPECT_FALSE(withoutPath.Load(noFile));
}

TEST(BatchFile, LongStatusIsCutWithoutSplittingACharacter) {
    CBatchFile file;
    file.SetStatus(std::wstring(400, L's'));
    EXPECT_EQ(file.GetStatus(), std::wstring(CBatchFile::kMaxStatusLength, L's'));
    // The emoji takes two wchar_t units on Windows; only the 254 letters remain, so the pair is
    // dropped whole rather than split.
    file.SetStatus(std::wstring(254, L's') + L"\U0001F600tail");
    EXPECT_EQ(file.GetStatus(), std::wstring(254, L's'));
}
