// A whole project with file entries and a Replace operation, through the
// project file and back.
#include "engine/ProjectFile.h"
#include "operations/BatchOperationReplace.h"
#include "operations/OperationFactory.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the file in binary so the "\r\n" endings stay visible for exact comparison. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Each file gets its own [Files] block in the order added. A "Target File" line appears only when
// targets exist. A new entry is written as Unprocessed and checked. The operation block starts
// with type code 7, then its pair lines, then every key with defaults of 1, even an empty Range.
TEST(ReplaceProject, WritesTwoFilesAndOneOperationExactly) {
    CProjectDocument document;
    // One entry is built from folder plus name and the other from a full path. Both come out as a
    // single "File:" path joined by a backslash.
    document.AddFile(CBatchFile(L"C:\\data", L"a.xls"));
    CBatchFile second(L"C:\\data\\b.csv");
    second.SetStatus(L"Completed");
    second.SetChecked(false);
    second.AddTarget(L"C:\\out\\b.xlsx");
    document.AddFile(second);
    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"x", L"y");
    replace->SetApplyToObject(1);
    replace->SetSheetName(L"Sheet1");
    document.AppendOperation(std::move(replace));

    // Each test uses its own scratch folder, so the files of different tests never collide.
    const std::wstring path = testsupport::ScratchDir(L"replace-project-bytes") + L"\\p.pxl";
    ASSERT_TRUE(SaveProject(document, path));
    EXPECT_EQ(FileBytes(path),
              "[Files]\r\n"
              "File:C:\\data\\a.xls\r\n"
              "Status:Unprocessed\r\n"
              "Checked:1\r\n"
              "[End Files]\r\n"
              "[Files]\r\n"
              "File:C:\\data\\b.csv\r\n"
              "Status:Completed\r\n"
              "Target File:C:\\out\\b.xlsx\r\n"
              "Checked:0\r\n"
              "[End Files]\r\n"
              "[Operation]\r\n"
              "7\r\n"
              "x|replacement:y\r\n"
              "LookAt:1\r\n"
              "SearchOrder:1\r\n"
              "MatchCase:1\r\n"
              "ApplyToObject:1\r\n"
              "SheetName:Sheet1\r\n"
              "Range:\r\n"
              "[End Operation]\r\n");
}

// The stored values include non-ASCII text in paths, pair values and the sheet name. They also
// cover a leading space, an empty replacement, a status containing a colon and two targets kept in
// order. A second, untouched operation checks that default values load back as defaults.
TEST(ReplaceProject, EveryStoredFieldSurvivesSaveAndLoad) {
    CProjectDocument document;
    CBatchFile file(L"C:\\in\\Straße.xls");
    file.SetStatus(L"Stop at: 2/3");
    file.SetChecked(false);
    file.AddTarget(L"C:\\out\\one.csv");
    file.AddTarget(L"C:\\out\\two.csv");
    document.AddFile(file);
    document.AddFile(CBatchFile(L"C:\\in\\plain.txt"));

    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"Müller", L"Mueller");
    replace->AddPair(L" a b ", L"");
    replace->SetLookAt(2);
    replace->SetSearchOrder(2);
    replace->SetMatchCase(false);
    replace->SetApplyToObject(1);
    replace->SetSheetName(L" Übersicht");
    replace->SetRange(L"A1:C10");
    document.AppendOperation(std::move(replace));
    document.AppendOperation(std::make_unique<BatchOperationReplace>());

    const std::wstring path = testsupport::ScratchDir(L"replace-project-round-trip") + L"\\p.pxl";
    ASSERT_TRUE(SaveProject(document, path));
    CProjectDocument loaded;
    // LoadProject is given CreateOperation so it can rebuild each operation from the type code
    // written at the start of its block.
    ASSERT_TRUE(LoadProject(loaded, path, CreateOperation));

    ASSERT_EQ(loaded.GetFileCount(), 2u);
    const CBatchFile& first = *loaded.GetFile(0);
    EXPECT_EQ(first.GetPath(), L"C:\\in\\Straße.xls");
    EXPECT_EQ(first.GetStatus(), L"Stop at: 2/3");
    EXPECT_FALSE(first.IsChecked());
    ASSERT_EQ(first.GetTargetCount(), 2u);
    EXPECT_EQ(*first.GetTarget(1), L"C:\\out\\two.csv");
    EXPECT_EQ(loaded.GetFile(1)->GetStatus(), L"Unprocessed");
    EXPECT_TRUE(loaded.GetFile(1)->IsChecked());

    ASSERT_EQ(loaded.GetOperationCount(), 2u);
    // This reference dynamic_cast throws std::bad_cast if the factory built another operation
    // type, and that throw fails the test.
    const auto& op = dynamic_cast<const BatchOperationReplace&>(*loaded.GetOperation(0));
    ASSERT_EQ(op.GetPairs().size(), 2u);
    EXPECT_EQ(op.GetPairs()[0].Value, L"Müller");
    EXPECT_EQ(op.GetPairs()[0].Replacement, L"Mueller");
    EXPECT_EQ(op.GetPairs()[1].Value, L" a b ");
    EXPECT_EQ(op.GetPairs()[1].Replacement, L"");
    EXPECT_EQ(op.GetLookAt(), 2);
    EXPECT_EQ(op.GetSearchOrder(), 2);
    EXPECT_FALSE(op.GetMatchCase());
    EXPECT_EQ(op.GetApplyToObject(), 1);
    EXPECT_EQ(op.GetSheetName(), L" Übersicht");
    EXPECT_EQ(op.GetRange(), L"A1:C10");
    const auto& defaults = dynamic_cast<const BatchOperationReplace&>(*loaded.GetOperation(1));
    EXPECT_TRUE(defaults.GetPairs().empty());
    EXPECT_TRUE(defaults.GetMatchCase());

    // Saving what was loaded gives the same bytes.
    const std::wstring again = testsupport::ScratchDir(L"replace-project-again") + L"\\p.pxl";
    ASSERT_TRUE(SaveProject(loaded, again));
    EXPECT_EQ(FileBytes(again), FileBytes(path));
}
