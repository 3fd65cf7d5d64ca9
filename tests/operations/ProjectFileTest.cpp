// Project files with file entries and Replace operations, written and read.
#include "engine/ProjectFile.h"
#include "operations/BatchOperationReplace.h"
#include "operations/OperationFactory.h"
#include "support/TestPaths.h"
#include "util/AnsiText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

CProjectDocument Read(const std::string& text) {
    CProjectDocument document;
    std::istringstream in(text);
    ReadProject(document, in, CreateOperation);
    return document;
}

const BatchOperationReplace& ReplaceAt(const IProjectDocument& document, std::size_t index) {
    return dynamic_cast<const BatchOperationReplace&>(*document.GetOperation(index));
}

std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ProjectFile, WritesEveryFieldExactlyAndReadsItBack) {
    CProjectDocument document;
    document.AddFile(CBatchFile(L"C:\\data", L"a.xls"));
    CBatchFile second(L"C:\\data\\b.csv");
    second.SetStatus(L"Stop at: 2/3");
    second.SetChecked(false);
    second.AddTarget(L"C:\\out\\b.xlsx");
    second.AddTarget(L"C:\\out\\b_001.xlsx");
    document.AddFile(second);
    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"x", L"y");
    replace->AddPair(L" gone", L"");
    replace->SetLookAt(2);
    replace->SetMatchCase(false);
    replace->SetApplyToObject(1);
    replace->SetSheetName(L"Sheet 1");
    replace->SetRange(L"A1:C9");
    document.AppendOperation(std::move(replace));

    const std::wstring dir = testsupport::ScratchDir(L"project-round-trip");
    ASSERT_TRUE(SaveProject(document, dir + L"\\p.pxl"));
    const std::string bytes = FileBytes(dir + L"\\p.pxl");
    EXPECT_EQ(bytes,
              "[Files]\r\nFile:C:\\data\\a.xls\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n"
              "[Files]\r\nFile:C:\\data\\b.csv\r\nStatus:Stop at: 2/3\r\nTarget File:C:\\out\\b.xlsx\r\n"
              "Target File:C:\\out\\b_001.xlsx\r\nChecked:0\r\n[End Files]\r\n"
              "[Operation]\r\n7\r\nx|replacement:y\r\n gone|replacement:\r\n"
              "LookAt:2\r\nSearchOrder:1\r\nMatchCase:0\r\n"
              "ApplyToObject:1\r\nSheetName:Sheet 1\r\nRange:A1:C9\r\n[End Operation]\r\n");

    CProjectDocument loaded;
    ASSERT_TRUE(LoadProject(loaded, dir + L"\\p.pxl", CreateOperation));
    ASSERT_EQ(loaded.GetFileCount(), 2u);
    EXPECT_FALSE(loaded.GetFile(1)->IsChecked());
    EXPECT_EQ(loaded.GetFile(1)->GetTargetCount(), 2u);
    ASSERT_EQ(loaded.GetOperationCount(), 1u);
    const BatchOperationReplace& op = ReplaceAt(loaded, 0);
    EXPECT_EQ(op.GetPairs()[1].Value, L" gone");
    EXPECT_EQ(op.GetLookAt(), 2);
    EXPECT_EQ(op.GetSearchOrder(), 1);
    EXPECT_FALSE(op.GetMatchCase());
    EXPECT_EQ(op.GetSheetName(), L"Sheet 1");
    ASSERT_TRUE(SaveProject(loaded, dir + L"\\again.pxl"));
    EXPECT_EQ(FileBytes(dir + L"\\again.pxl"), bytes);
}

TEST(ProjectFile, ReadsOnlyExactHeadersAndKnownTypeCodes) {
    const CProjectDocument document = Read(
        "[files]\r\nFile:C:\\lower.xls\r\n[End Files]\r\n"
        "[Files] \r\nFile:C:\\blank.xls\r\n[End Files]\r\n"
        "[Options]\r\nFile:C:\\options.xls\r\n[End Options]\r\n"
        "[operation]\r\n7\r\nSheetName:lower\r\n[End Operation]\r\n"
        "[Files]\nFile:C:\\kept.xls\n[End Files]\n"  // lone LF line ends
        "[Operation]\r\n5\r\nSheetName:five\r\n[End Operation]\r\n"
        "[Operation]\r\n8\r\nSheetName:eight\r\n[End Operation]\r\n"
        "[Operation]\r\n 7\r\nSheetName:kept\r\n[End Operation]\r\n");
    ASSERT_EQ(document.GetFileCount(), 1u);
    EXPECT_EQ(document.GetFile(0)->GetPath(), L"C:\\kept.xls");
    ASSERT_EQ(document.GetOperationCount(), 1u);
    EXPECT_EQ(document.GetOperation(0)->GetSheetName(), L"kept");
}

TEST(ProjectFile, DropsEntriesWithoutPathAndDuplicatePaths) {
    const CProjectDocument document = Read(
        "[Files]\r\nStatus:Completed\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Fail\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Completed\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\A.xls\r\n[End Files]\r\n");
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetStatus(), L"Fail");  // the first of two equal paths stays
    EXPECT_EQ(document.GetFile(1)->GetListIndex(), 1);
}

TEST(ProjectFile, AFilesBlockWithoutEndSwallowsTheFollowingBlocks) {
    const CProjectDocument document = Read(
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Fail\r\n"
        "[Files]\r\nFile:C:\\b.xls\r\nStatus:Completed\r\n"
        "[Operation]\r\n7\r\nx|replacement:y\r\n[End Operation]\r\n"
        "[End Files]\r\n"
        "[Files]\r\nFile:C:\\c.xls\r\n[End Files]\r\n");
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetPath() + document.GetFile(0)->GetStatus(), L"C:\\b.xlsCompleted");
    EXPECT_EQ(document.GetFile(1)->GetPath(), L"C:\\c.xls");
    EXPECT_EQ(document.GetOperationCount(), 0u);
}

TEST(ProjectFile, ReadsLinesLongerThan1023CharactersWhole) {
    const std::string longText(1500, 'd');
    const CProjectDocument document = Read(
        "[Files]\r\nFile:C:\\" + longText + "\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\b.xls\r\n[End Files]\r\n"
        "[Operation]\r\n7\r\n" + longText + "|replacement:y\r\nRange:A1\r\n[End Operation]\r\n");
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetPath(), L"C:\\" + std::wstring(1500, L'd'));
    ASSERT_EQ(document.GetOperationCount(), 1u);
    EXPECT_EQ(ReplaceAt(document, 0).GetPairs().at(0).Value, std::wstring(1500, L'd'));
    EXPECT_EQ(ReplaceAt(document, 0).GetRange(), L"A1");
}

TEST(ProjectFile, StoresNamesInTheAnsiCodePage) {
    const std::wstring project = testsupport::ScratchDir(L"project-ansi") + L"\\Überblick.pxl";
    const std::wstring path = L"C:\\Données\\Café Straße.xls";
    CProjectDocument document;
    document.AddFile(CBatchFile(path));
    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"Müller", L"Mueller");
    document.AppendOperation(std::move(replace));
    ASSERT_TRUE(SaveProject(document, project));

    const std::string bytes = FileBytes(project);
    EXPECT_EQ(bytes.find("File:" + ToNarrowAnsi(path) + "\r\n"), 9u);  // no byte order mark first

    CProjectDocument loaded;
    ASSERT_TRUE(LoadProject(loaded, project, CreateOperation));
    EXPECT_EQ(loaded.GetFile(0)->GetPath(), path);
    EXPECT_EQ(ReplaceAt(loaded, 0).GetPairs().at(0).Value, L"Müller");
}

TEST(ProjectFile, ASaveThatCannotWriteIsReportedAndLeavesTheProjectUnsaved) {
    const std::wstring dir = testsupport::ScratchDir(L"project-unwritable");
    CProjectDocument document;
    document.AddFile(CBatchFile(L"C:\\a.xls"));
    document.SetSaved(false);
    EXPECT_FALSE(SaveProject(document, dir + L"\\missing folder\\p.pxl"));
    EXPECT_FALSE(document.IsSaved());

    // Another program holds the project file open without sharing.
    const std::wstring held = dir + L"\\held.pxl";
    std::ofstream(std::filesystem::path(held), std::ios::binary) << "old";
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SaveProject(document, held));
    EXPECT_FALSE(document.IsSaved());
    CloseHandle(holder);
    EXPECT_EQ(FileBytes(held), "old");

    EXPECT_TRUE(SaveProject(document, held));
    EXPECT_TRUE(document.IsSaved());
}
