#include "engine/BatchFile.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(BatchFile, SavesItsBlockWithOneLinePerTarget) {
    CBatchFile file(L"C:\\in", L"a.xls");
    file.SetStatus(L"Completed");
    file.AddTarget(L"C:\\out\\a.csv");
    file.AddTarget(L"C:\\out\\a_001.csv");
    std::ostringstream out;
    EXPECT_TRUE(file.Save(out));
    EXPECT_EQ(out.str(),
              "[Files]\r\nFile:C:\\in\\a.xls\r\nStatus:Completed\r\nTarget File:C:\\out\\a.csv\r\n"
              "Target File:C:\\out\\a_001.csv\r\nChecked:1\r\n[End Files]\r\n");

    CBatchFile bare;
    bare.SetChecked(false);
    out.str("");
    bare.Save(out);
    EXPECT_EQ(out.str(), "[Files]\r\nFile:\r\nStatus:Unprocessed\r\nChecked:0\r\n[End Files]\r\n");
}

TEST(BatchFile, LoadReadsKeysByPrefixAndLetLaterLinesWin) {
    std::istringstream in(
        "File:C:\\first.xls\r\nStatus:Fail\r\nTarget File:\r\nTarget File:C:\\t1.csv\r\n"
        "file:C:\\lower.xls\r\nFile:C:\\second.xls\r\nStatus:Completed\r\nChecked:0\r\n"
        "checked:1\r\nunknown line\r\n[End Files]\r\nnext line\r\n");
    CBatchFile file;
    EXPECT_TRUE(file.Load(in));
    EXPECT_EQ(file.GetPath(), L"C:\\second.xls");
    EXPECT_EQ(file.GetStatus(), L"Completed");
    ASSERT_EQ(file.GetTargetCount(), 1u);
    EXPECT_EQ(*file.GetTarget(0), L"C:\\t1.csv");
    EXPECT_EQ(file.GetTarget(1), nullptr);
    EXPECT_FALSE(file.IsChecked());

    // The block ends at its end line, not before and not after.
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "next line\r");
}

TEST(BatchFile, LoadWithoutAFileLineReportsFalse) {
    std::istringstream in("Status:Completed\nChecked:2\n[End Files]\n");
    CBatchFile file;
    EXPECT_FALSE(file.Load(in));
    EXPECT_TRUE(file.IsChecked());  // Checked: any non-zero value checks
}

TEST(BatchFile, LongStatusIsCutAndNotesGrowWithoutLimit) {
    CBatchFile file;
    file.SetStatus(std::wstring(400, L's'));
    EXPECT_EQ(file.GetStatus(), std::wstring(CBatchFile::kMaxStatusLength, L's'));

    // A surrogate pair across the limit is dropped whole, not split.
    file.SetStatus(std::wstring(254, L's') + L"\U0001F600" + L"tail");
    EXPECT_EQ(file.GetStatus(), std::wstring(254, L's'));

    const std::wstring longNote = L"Can not Open Workbook [" + std::wstring(600, L'p') + L"]\n";
    file.AppendNote(longNote);
    file.AppendNote(L"Stop");
    EXPECT_EQ(file.GetNote(), longNote + L"Stop");
}

TEST(BatchFile, CopiesCarryEveryField) {
    CBatchFile file(L"C:\\a.xls");
    file.SetStatus(L"Stop at: 2/3");
    file.SetChecked(false);
    file.SetListIndex(4);
    file.AddTarget(L"C:\\a.csv");
    file.SetSelectedTarget(L"C:\\a.csv");
    file.AppendNote(L"note");

    const CBatchFile copy = file;
    EXPECT_EQ(copy.GetPath(), L"C:\\a.xls");
    EXPECT_EQ(copy.GetStatus(), L"Stop at: 2/3");
    EXPECT_FALSE(copy.IsChecked());
    EXPECT_EQ(copy.GetListIndex(), 4);
    EXPECT_EQ(copy.GetTargetCount(), 1u);
    EXPECT_EQ(copy.GetSelectedTarget(), L"C:\\a.csv");
    EXPECT_EQ(copy.GetNote(), L"note");
}
