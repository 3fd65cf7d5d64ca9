/*
 * Tests reading and writing of project files: [Files] and [Operation] blocks, read through
 * ReadProject or LoadProject with a factory that turns a type code into an operation, and written
 * through WriteProject or SaveProject. TaggedOperation and CreateTestOperation stand in for the
 * operation classes, so the tests choose which codes exist and which key each block carries. Read
 * parses a string into a fresh document. The file tests also cover the ANSI code page, failed
 * saves, missing files and clearing.
 */
#include "engine/ProjectFile.h"

#include "support/TestPaths.h"
#include "util/AnsiText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Stands in for the operation classes: codes 3 and 7 exist, with one key.
class TaggedOperation : public BatchOperation {
public:
    explicit TaggedOperation(int code) : m_code(code) {}
    // Returns the code given at construction, which is written on the line after [Operation].
    int GetTypeCode() const override { return m_code; }
    std::string tag;

protected:
    void ParseField(std::string_view line) override {
        // Keeps the rest of a Tag: line; substr(4) skips the four characters of the key.
        if (line.starts_with("Tag:")) tag = line.substr(4);
    }
    // Written before the common keys, as the expected output of the writing test shows.
    void WriteFields(std::ostream& out) const override { out << "Tag:" << tag << "\r\n"; }

private:
    int m_code;
};

std::unique_ptr<BatchOperation> CreateTestOperation(int code) {
    // Any other code gives null, which makes the reader skip that block.
    if (code == 3 || code == 7) return std::make_unique<TaggedOperation>(code);
    return nullptr;
}

const TaggedOperation& Tagged(const IProjectDocument& document, std::size_t index) {
    // The reference dynamic_cast throws std::bad_cast if the operation is not a TaggedOperation.
    return dynamic_cast<const TaggedOperation&>(*document.GetOperation(index));
}

CProjectDocument Read(const std::string& text) {
    CProjectDocument document;
    std::istringstream in(text);
    // The result of ReadProject is not checked; the tests judge only what reached the document.
    ReadProject(document, in, CreateTestOperation);
    return document;
}

std::string FileBytes(const std::wstring& path) {
    // Binary mode keeps CRLF bytes as they are on disk.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // opened again.
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

}  // namespace

TEST(ProjectFileReading, RecognisesOnlyExactBlockHeaders) {
    // Lowercase, trailing-space and [Options] blocks are ignored, and lines ending in a lone LF
    // are still read.
    const CProjectDocument document = Read(
        "[files]\r\nFile:C:\\lower.xls\r\n[End Files]\r\n"
        "[Files] \r\nFile:C:\\blank.xls\r\n[End Files]\r\n"
        "[Options]\r\nFile:C:\\options.xls\r\n[End Options]\r\n"
        "[operation]\r\n7\r\nTag:lower\r\n[End Operation]\r\n"
        "[Files]\nFile:C:\\kept.xls\n[End Files]\n"  // lone LF line ends
        "[Operation]\r\n3\r\nTag:kept\r\n[End Operation]\r\n");
    ASSERT_EQ(document.GetFileCount(), 1u);
    EXPECT_EQ(document.GetFile(0)->GetPath(), L"C:\\kept.xls");
    ASSERT_EQ(document.GetOperationCount(), 1u);
    EXPECT_EQ(Tagged(document, 0).tag, "kept");
    EXPECT_EQ(Tagged(document, 0).GetTypeCode(), 3);
}

// An entry without a path is dropped; a repeated path keeps the first entry; C:\A.xls differs only
// in case and is kept.
TEST(ProjectFileReading, DropsEntriesWithoutPathAndDuplicatePaths) {
    const CProjectDocument document = Read(
        "[Files]\r\nStatus:Completed\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Fail\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Completed\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\A.xls\r\n[End Files]\r\n");
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetStatus(), L"Fail");  // the first of two equal paths stays
    EXPECT_EQ(document.GetFile(1)->GetPath(), L"C:\\A.xls");
    // The list index is the position in the document, 1 for the second file.
    EXPECT_EQ(document.GetFile(1)->GetListIndex(), 1);
}

// Without its end line the first Files block runs to the next [End Files], taking in the second
// header and the operation; its later File and Status lines replace the earlier ones.
TEST(ProjectFileReading, AFilesBlockWithoutEndSwallowsTheFollowingBlocks) {
    const CProjectDocument document = Read(
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Fail\r\n"
        "[Files]\r\nFile:C:\\b.xls\r\nStatus:Completed\r\n"
        "[Operation]\r\n7\r\nTag:swallowed\r\n[End Operation]\r\n"
        "[End Files]\r\n"
        "[Files]\r\nFile:C:\\c.xls\r\n[End Files]\r\n");
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetPath(), L"C:\\b.xls");
    EXPECT_EQ(document.GetFile(0)->GetStatus(), L"Completed");
    EXPECT_EQ(document.GetFile(1)->GetPath(), L"C:\\c.xls");
    EXPECT_EQ(document.GetOperationCount(), 0u);
}

// Codes 5 and 8 have no class and "seven" is no number, so those blocks are skipped; " 7" with a
// leading space is read as 7.
TEST(ProjectFileReading, SkipsOperationsWhoseCodeNamesNoClass) {
    const CProjectDocument document = Read(
        "[Operation]\r\n5\r\nTag:five\r\n[End Operation]\r\n"
        "[Operation]\r\n8\r\nTag:eight\r\n[End Operation]\r\n"
        "[Operation]\r\nseven\r\nTag:none\r\n[End Operation]\r\n"
        "[Operation]\r\n 7\r\nTag:seven\r\nApplyToObject:1\r\n[End Operation]\r\n");
    ASSERT_EQ(document.GetOperationCount(), 1u);
    EXPECT_EQ(Tagged(document, 0).tag, "seven");
    // Common keys are read for operations of the test class too.
    EXPECT_EQ(Tagged(document, 0).GetApplyToObject(), 1);
}

// Lines of 1500 characters are read whole; the next block parsing normally shows that no leftover
// part of a long line was taken as a line of its own.
TEST(ProjectFileReading, ReadsLinesLongerThan1023CharactersWhole) {
    const std::string longFolder(1500, 'd');
    const CProjectDocument document = Read(
        "[Files]\r\nFile:C:\\" + longFolder + "\\a.xls\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\b.xls\r\n[End Files]\r\n"
        "[Operation]\r\n7\r\nTag:" + longFolder + "\r\nRange:A1\r\n[End Operation]\r\n");
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetPath(), L"C:\\" + std::wstring(1500, L'd') + L"\\a.xls");
    ASSERT_EQ(document.GetOperationCount(), 1u);
    EXPECT_EQ(Tagged(document, 0).tag, longFolder);
    EXPECT_EQ(Tagged(document, 0).GetRange(), L"A1");
}

// Files are written before operations even though the operation was added first; a new entry
// writes status Unprocessed and Checked:1.
TEST(ProjectFile, WritesFileBlocksThenOperationBlocks) {
    CProjectDocument document;
    auto operation = std::make_unique<TaggedOperation>(7);
    operation->tag = "t";
    document.AppendOperation(std::move(operation));
    document.AddFile(CBatchFile(L"C:\\a.xls"));
    document.AddFile(CBatchFile(L"C:\\b.xls"));
    std::ostringstream out;
    WriteProject(document, out);
    EXPECT_EQ(out.str(),
              "[Files]\r\nFile:C:\\a.xls\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n"
              "[Files]\r\nFile:C:\\b.xls\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n"
              "[Operation]\r\n7\r\nTag:t\r\nApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n");
}

TEST(ProjectFile, StoresNamesInTheAnsiCodePage) {
    const std::wstring dir = testsupport::ScratchDir(L"project-ansi");
    const std::wstring project = dir + L"\\Überblick.pxl";
    const std::wstring path = L"C:\\Données\\Café Straße.xls";
    CProjectDocument document;
    CBatchFile file(path);
    file.AddTarget(L"C:\\Données\\Café Straße.csv");
    document.AddFile(file);
    auto operation = std::make_unique<TaggedOperation>(7);
    operation->SetSheetName(L"Übersicht");
    document.AppendOperation(std::move(operation));
    ASSERT_TRUE(SaveProject(document, project));

    const std::string bytes = FileBytes(project);
    // Paths are written through ToNarrowAnsi, the system ANSI code page.
    EXPECT_NE(bytes.find("File:" + ToNarrowAnsi(path) + "\r\n"), std::string::npos);
    // The exact bytes are known only for code page 1252, so that check runs only there.
    if (GetACP() == 1252) {
        EXPECT_NE(bytes.find("File:C:\\Donn\xE9" "es\\Caf\xE9 Stra\xDF" "e.xls\r\n"), std::string::npos);
    }
    // The file must not start with the UTF-8 byte order mark.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");

    CProjectDocument loaded;
    // Loading converts back to the same wide strings.
    ASSERT_TRUE(LoadProject(loaded, project, CreateTestOperation));
    ASSERT_EQ(loaded.GetFileCount(), 1u);
    EXPECT_EQ(loaded.GetFile(0)->GetPath(), path);
    EXPECT_EQ(*loaded.GetFile(0)->GetTarget(0), L"C:\\Données\\Café Straße.csv");
    ASSERT_EQ(loaded.GetOperationCount(), 1u);
    EXPECT_EQ(loaded.GetOperation(0)->GetSheetName(), L"Übersicht");
}

TEST(ProjectFile, ASaveThatCannotWriteIsReportedAndLeavesTheProjectUnsaved) {
    const std::wstring dir = testsupport::ScratchDir(L"project-unwritable");
    CProjectDocument document;
    document.AddFile(CBatchFile(L"C:\\a.xls"));
    document.SetSaved(false);

    // A missing folder makes the save fail and leaves the document unsaved.
    EXPECT_FALSE(SaveProject(document, dir + L"\\missing folder\\p.pxl"));
    EXPECT_FALSE(document.IsSaved());

    // Another program holds the project file open without sharing.
    const std::wstring held = dir + L"\\held.pxl";
    WriteBytes(held, "[Files]\r\nFile:C:\\old.xls\r\n[End Files]\r\n");
    // Share mode 0 keeps any other open of the file from succeeding while the handle is held.
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SaveProject(document, held));
    EXPECT_FALSE(document.IsSaved());
    CloseHandle(holder);
    // The failed save left the old bytes in place.
    EXPECT_EQ(FileBytes(held), "[Files]\r\nFile:C:\\old.xls\r\n[End Files]\r\n");

    // Once the handle is closed the same save succeeds and marks the document saved.
    EXPECT_TRUE(SaveProject(document, held));
    EXPECT_TRUE(document.IsSaved());
    EXPECT_NE(FileBytes(held).find("File:C:\\a.xls"), std::string::npos);
}

TEST(ProjectFile, LoadingAMissingFileChangesNothing) {
    CProjectDocument document;
    document.AddFile(CBatchFile(L"C:\\a.xls"));
    // A missing file makes LoadProject fail and leaves the existing file list in place.
    EXPECT_FALSE(LoadProject(document, testsupport::ScratchDir(L"project-missing") + L"\\none.pxl",
                             CreateTestOperation));
    EXPECT_EQ(document.GetFileCount(), 1u);
}

TEST(ProjectFile, ClearProjectEmptiesTheListsAndMakesItUntitledAndSaved) {
    CProjectDocument document = Read("[Files]\r\nFile:C:\\a.xls\r\n[End Files]\r\n[Operation]\r\n7\r\n");
    document.SetProjectPath(L"C:\\p.pxl");
    document.SetSaved(false);
    ClearProject(document);
    EXPECT_EQ(document.GetFileCount(), 0u);
    EXPECT_EQ(document.GetOperationCount(), 0u);
    // ClearProject gives the default name as the code spells it, Untitle.pxl.
    EXPECT_EQ(document.GetProjectPath(), L"Untitle.pxl");
    EXPECT_TRUE(document.IsSaved());
}
