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

// Reads a project from text with CreateOperation as the factory and returns the document. The load
// result is dropped, so tests check only what was kept.
CProjectDocument Read(const std::string& text) {
    CProjectDocument document;
    std::istringstream in(text);
    ReadProject(document, in, CreateOperation);
    return document;
}

// A dynamic_cast to a reference throws std::bad_cast when the operation is not a Replace, which
// fails the test.
const BatchOperationReplace& ReplaceAt(const IProjectDocument& document, std::size_t index) {
    return dynamic_cast<const BatchOperationReplace&>(*document.GetOperation(index));
}

// Reads the file's raw bytes, with no line-end or encoding change, so tests can compare exact
// output. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ProjectFile, WritesEveryFieldExactlyAndReadsItBack) {
    CProjectDocument document;
    // The folder-and-name constructor joins its parts with a backslash, giving C:\data\a.xls.
    document.AddFile(CBatchFile(L"C:\\data", L"a.xls"));
    CBatchFile second(L"C:\\data\\b.csv");
    second.SetStatus(L"Stop at: 2/3");
    second.SetChecked(false);
    second.AddTarget(L"C:\\out\\b.xlsx");
    second.AddTarget(L"C:\\out\\b_001.xlsx");
    document.AddFile(second);
    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"x", L"y");
    // A value that begins with a blank and has an empty replacement must survive the round trip.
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
    // An entry writes File, then Status, any Target File lines and Checked, and a new entry shows
    // Unprocessed and Checked:1. Each pair is its value, the |replacement: marker and its
    // replacement. The Options block is written even though no option was set.
    EXPECT_EQ(bytes,
              "[Files]\r\nFile:C:\\data\\a.xls\r\nStatus:Unprocessed\r\nChecked:1\r\n[End Files]\r\n"
              "[Files]\r\nFile:C:\\data\\b.csv\r\nStatus:Stop at: 2/3\r\nTarget File:C:\\out\\b.xlsx\r\n"
              "Target File:C:\\out\\b_001.xlsx\r\nChecked:0\r\n[End Files]\r\n"
              "[Operation]\r\n7\r\nx|replacement:y\r\n gone|replacement:\r\n"
              "LookAt:2\r\nSearchOrder:1\r\nMatchCase:0\r\n"
              "ApplyToObject:1\r\nSheetName:Sheet 1\r\nRange:A1:C9\r\n[End Operation]\r\n"
              "[Options]\r\nFolderSaveFlag:0\r\nSaveFolder:\r\nCreateConflict:0\r\nErrorAction:1\r\n"
              "TextTab:1\r\nTextSemicolon:0\r\nTextComma:0\r\nTextSpace:0\r\nTextConsecutive:0\r\n"
              "TextQualifier:1\r\nTextStartRow:1\r\nDefaultFormat:50\r\n[End Options]\r\n");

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
    // Saving what was loaded gives the same bytes.
    EXPECT_EQ(FileBytes(dir + L"\\again.pxl"), bytes);
}

TEST(ProjectFile, ReadsOnlyExactHeadersAndKnownTypeCodes) {
    // Headers are matched exactly, so [files], [operation] and [Files] with a trailing blank start
    // no block. A File key inside [Options] is ignored and lone LF ends are accepted. Codes 5 and
    // 8 make no operation, while " 7" with its leading blank still reads as 7.
    const CProjectDocument document = Read(
        "[files]\r\nFile:C:\\lower.xls\r\n[End Files]\r\n"
        "[Files] \r\nFile:C:\\blank.xls\r\n[End Files]\r\n"
        "[Options]\r\nFile:C:\\options.xls\r\n[End Options]\r\n"  // passed over like an unknown key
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
    // The entry without a File line is dropped, and so is the second C:\a.xls, while C:\A.xls is
    // kept, so paths are compared with their case.
    ASSERT_EQ(document.GetFileCount(), 2u);
    EXPECT_EQ(document.GetFile(0)->GetStatus(), L"Fail");  // the first of two equal paths stays
    // List indices count only the entries kept, so C:\A.xls, fourth in the text, is index 1.
    EXPECT_EQ(document.GetFile(1)->GetListIndex(), 1);
}

TEST(ProjectFile, BlocksThatCannotBeReadAreLeftOutAndReportedByNameAndLine) {
    CProjectDocument document;
    using namespace std::string_literals;
    // The s suffix makes a std::string literal that keeps the NUL inside the pair, whereas a plain
    // char pointer would end the text there.
    std::istringstream in(
        "[Files]\r\nFile:C:\\a.xls\r\nStatus:Fail\r\n"                      // 1: no end line before line 4
        "[Files]\r\nFile:C:\\b.xls\r\nStatus:Completed\r\n[End Files]\r\n"  // 4: read
        "[Files]\r\nStatus:Completed\r\n[End Files]\r\n"                    // 8: no File: line
        "[Files]\r\nFile:C:\\b.xls\r\n[End Files]\r\n"                     // 11: listed twice
        "[Operation]\r\n5\r\nSheetName:five\r\n[End Operation]\r\n"       // 14: unknown type code
        "[Operation]\r\n7\r\nx|replacement:y\0z\r\n[End Operation]\r\n"  // 18: NUL byte
        "[Operation]\r\n7\r\nx|replacement:y\r\n[End Operation]\r\n"      // 22: read
        "[End Files]\r\n"                                                   // stray, passed over
        "[Operation]\r\n7\r\nRange:A1\r\n"s);                              // 27: cut off
    const ProjectLoadResult result = ReadProject(document, in, CreateOperation);

    // The load as a whole succeeds. The bad blocks are left out and listed, each by its header and
    // its first line, counted from 1.
    EXPECT_TRUE(result);
    ASSERT_EQ(document.GetFileCount(), 1u);
    EXPECT_EQ(document.GetFile(0)->GetPath(), L"C:\\b.xls");
    ASSERT_EQ(document.GetOperationCount(), 1u);
    EXPECT_EQ(ReplaceAt(document, 0).GetPairs().at(0).Replacement, L"y");
    std::vector<std::pair<std::wstring, int>> reported;
    for (const UnreadableBlock& block : result.UnreadableBlocks) reported.emplace_back(block.Name, block.Line);
    EXPECT_EQ(reported, (std::vector<std::pair<std::wstring, int>>{{L"[Files]", 1}, {L"[Files]", 8}, {L"[Files]", 11},
                                                                   {L"[Operation]", 14}, {L"[Operation]", 18},
                                                                   {L"[Operation]", 27}}));
    const std::wstring report = result.Describe(L"C:\\p.pxl");
    for (const wchar_t* reason : {L"[Files] at line 1: no [End Files] line before the next block at line 4",
                                  L"no \"File:\" line", L"C:\\b.xls is listed twice", L"unknown type code 5",
                                  L"line 20 holds NUL bytes", L"before the end of the file"})
        EXPECT_NE(report.find(reason), std::wstring::npos) << reason << " in " << testing::PrintToString(report);
}

TEST(ProjectFile, AFileThatIsNoProjectSaysSo) {
    const std::wstring dir = testsupport::ScratchDir(L"project-not-a-project");
    // An empty file and a workbook both give NotAProject, while a missing file gives CannotOpen
    // and keeps the Windows error code.
    std::ofstream(std::filesystem::path(dir + L"\\empty.pxl"), std::ios::binary);
    const std::wstring workbook = testsupport::CopyFixture(L"openpyxl_simple.xlsx", dir);
    for (const std::wstring& path : {dir + L"\\empty.pxl", workbook}) {
        CProjectDocument document;
        const ProjectLoadResult result = LoadProject(document, path, CreateOperation);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Status, ProjectLoadStatus::NotAProject);
        EXPECT_NE(result.Describe(path).find(L"is not a project file"), std::wstring::npos);
    }
    CProjectDocument document;
    const ProjectLoadResult missing = LoadProject(document, dir + L"\\missing.pxl", CreateOperation);
    EXPECT_EQ(missing.Status, ProjectLoadStatus::CannotOpen);
    EXPECT_EQ(missing.SystemError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(ProjectFile, AnEntryStoppedAfterItsLastOperationLoadsAsCompleted) {
    // With two operations, Stop at: 3/2 means the stop came after the last one, so the entry loads
    // as Completed, while 2/2 is kept as written.
    const CProjectDocument document = Read(
        "[Files]\r\nFile:C:\\after-last.xls\r\nStatus:Stop at: 3/2\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\before-last.xls\r\nStatus:Stop at: 2/2\r\n[End Files]\r\n"
        "[Files]\r\nFile:C:\\other-count.xls\r\nStatus:Stop at: 4/3\r\n[End Files]\r\n"
        "[Operation]\r\n7\r\n[End Operation]\r\n[Operation]\r\n7\r\n[End Operation]\r\n");
    EXPECT_EQ(document.GetFile(0)->GetStatus(), L"Completed");
    EXPECT_EQ(document.GetFile(1)->GetStatus(), L"Stop at: 2/2");
    EXPECT_EQ(document.GetFile(2)->GetStatus(), L"Stop at: 4/3");  // written for another operation list
}

TEST(ProjectFile, ReadsLinesLongerThan1023CharactersWhole) {
    const std::string longText(1500, 'd');
    // The Range line after the long pair must still be read, so a 1500-character line is taken as
    // one line and not split.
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
    // The nine bytes of [Files]\r\n put File: at offset 9, and the path is written in the ANSI
    // code page.
    EXPECT_EQ(bytes.find("File:" + ToNarrowAnsi(path) + "\r\n"), 9u);  // no byte order mark first

    CProjectDocument loaded;
    ASSERT_TRUE(LoadProject(loaded, project, CreateOperation));
    EXPECT_EQ(loaded.GetFile(0)->GetPath(), path);
    EXPECT_EQ(ReplaceAt(loaded, 0).GetPairs().at(0).Value, L"Müller");
}

TEST(ProjectFile, TextsTheAnsiCodePageCannotHoldAreStoredAsUtf8AndReadBack) {
    const std::wstring dir = testsupport::ScratchDir(L"project-utf8");
    const std::wstring path = L"C:\\Αναφορές\\报告 2024.xlsx";
    CProjectDocument document;
    document.AddFile(CBatchFile(path));
    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"Ελλάδα", L"中国");
    replace->SetSheetName(L"Φύλλο1");
    document.AppendOperation(std::move(replace));
    ASSERT_TRUE(SaveProject(document, dir + L"\\p.pxl"));

    const std::string bytes = FileBytes(dir + L"\\p.pxl");
    // One text the ANSI code page cannot hold makes the whole file UTF-8 behind its byte order
    // mark, and no character is replaced by a question mark.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("File:C:\\\xCE\x91"), std::string::npos);  // "Α" in UTF-8, no "?"
    EXPECT_EQ(bytes.find('?'), std::string::npos);

    CProjectDocument loaded;
    ASSERT_TRUE(LoadProject(loaded, dir + L"\\p.pxl", CreateOperation));
    EXPECT_EQ(loaded.GetFile(0)->GetPath(), path);
    EXPECT_EQ(ReplaceAt(loaded, 0).GetPairs().at(0).Value, L"Ελλάδα");
    EXPECT_EQ(ReplaceAt(loaded, 0).GetPairs().at(0).Replacement, L"中国");
    EXPECT_EQ(ReplaceAt(loaded, 0).GetSheetName(), L"Φύλλο1");
    ASSERT_TRUE(SaveProject(loaded, dir + L"\\again.pxl"));
    // A second save of the loaded project writes the same bytes, so it chooses UTF-8 again.
    EXPECT_EQ(FileBytes(dir + L"\\again.pxl"), bytes);

    // A UTF-16 project, as an editor may save it, is read in its encoding.
    std::wstring text = L"\xFEFF[Files]\r\nFile:" + path + L"\r\n[End Files]\r\n";
    // The wide string is written raw, two bytes per character as wchar_t is on Windows, with the
    // FEFF mark first.
    std::ofstream(std::filesystem::path(dir + L"\\utf16.pxl"), std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
    CProjectDocument utf16;
    ASSERT_TRUE(LoadProject(utf16, dir + L"\\utf16.pxl", CreateOperation));
    ASSERT_EQ(utf16.GetFileCount(), 1u);
    EXPECT_EQ(utf16.GetFile(0)->GetPath(), path);
}

TEST(ProjectFile, PairsTheFileCannotHoldAreRefusedAndTheOldFileKept) {
    const std::wstring dir = testsupport::ScratchDir(L"project-pairs");
    const std::wstring project = dir + L"\\p.pxl";
    std::ofstream(std::filesystem::path(project), std::ios::binary) << "old";
    // Each of these would break the line format: a line feed, a carriage return, or the marker
    // inside a value.
    for (const ReplacementPair& pair : {ReplacementPair{L"two\nlines", L"x"}, ReplacementPair{L"x", L"ends\r"},
                                        ReplacementPair{L"a|replacement:b", L"c"}}) {
        CProjectDocument document;
        auto replace = std::make_unique<BatchOperationReplace>();
        replace->AddPair(L"fine", L"too");
        replace->AddPair(pair.Value, pair.Replacement);
        document.AppendOperation(std::move(replace));
        document.SetSaved(false);
        const ProjectSaveResult saved = SaveProject(document, project);
        EXPECT_FALSE(saved);
        // The error counts operation and pair from 1, and the file keeps its old bytes, so a
        // refused pair means nothing is written.
        EXPECT_NE(saved.Error.find(L"Operation 1: Replace operation, pair 2"), std::wstring::npos) << saved.Error.c_str();
        EXPECT_FALSE(document.IsSaved());
        EXPECT_EQ(FileBytes(project), "old");
    }
    // A value that begins like a key but holds the marker is a pair; the
    // replacement may hold the marker.
    const CProjectDocument document = Read(
        "[Operation]\r\n7\r\nLookAt:2|replacement:x|replacement:y\r\nLookAt:1\r\n[End Operation]\r\n");
    ASSERT_EQ(ReplaceAt(document, 0).GetPairs().size(), 1u);
    // The value ends at the first marker, so LookAt:2 becomes a pair value, and the later LookAt
    // line still sets look-at to 1.
    EXPECT_EQ(ReplaceAt(document, 0).GetPairs()[0].Value, L"LookAt:2");
    EXPECT_EQ(ReplaceAt(document, 0).GetPairs()[0].Replacement, L"x|replacement:y");
    EXPECT_EQ(ReplaceAt(document, 0).GetLookAt(), 1);
}

TEST(ProjectFile, ASaveThatCannotWriteIsReportedAndLeavesTheProjectUnsaved) {
    const std::wstring dir = testsupport::ScratchDir(L"project-unwritable");
    CProjectDocument document;
    document.AddFile(CBatchFile(L"C:\\a.xls"));
    document.SetSaved(false);
    // A folder that does not exist makes the save fail, and the document stays unsaved.
    EXPECT_FALSE(SaveProject(document, dir + L"\\missing folder\\p.pxl"));
    EXPECT_FALSE(document.IsSaved());

    // Another program holds the project file open without sharing.
    const std::wstring held = dir + L"\\held.pxl";
    std::ofstream(std::filesystem::path(held), std::ios::binary) << "old";
    // Share mode 0 keeps any other open from succeeding while this handle is held.
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const ProjectSaveResult saved = SaveProject(document, held);
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.Error.find(L"Can not replace " + held), std::wstring::npos);
    EXPECT_FALSE(document.IsSaved());
    std::wstring error;
    // CanWriteProject gives the same answer without saving: false while the file is held, true
    // once it is released.
    EXPECT_FALSE(CanWriteProject(held, error));
    CloseHandle(holder);
    EXPECT_EQ(FileBytes(held), "old");
    EXPECT_TRUE(CanWriteProject(held, error));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(dir)), {}), 1);

    // With the handle closed, the same document saves and is marked saved.
    EXPECT_TRUE(SaveProject(document, held));
    EXPECT_TRUE(document.IsSaved());
}

TEST(ProjectFile, OptionsAreKeptInTheProjectAndAProjectWithoutThemHasTheDefaults) {
    CProjectDocument document;
    document.AddFile(CBatchFile(L"C:\\data\\a.csv"));
    auto replace = std::make_unique<BatchOperationReplace>();
    replace->AddPair(L"x", L"y");
    document.AppendOperation(std::move(replace));
    CQuorvelOptions& options = document.GetOptions();
    options.SetFolderSaveFlag(CQuorvelOptions::kSaveToFolder);
    options.SetSaveFolder(L"C:\\results \u00e9t\u00e9");
    options.SetCreateConflict(CQuorvelOptions::kRename);
    options.SetErrorAction(CQuorvelOptions::kStopOnError);
    options.SetTextTab(false);
    options.SetTextSemicolon(true);
    options.SetTextComma(true);
    options.SetTextSpace(true);
    options.SetTextConsecutive(true);
    options.SetTextQualifier(CQuorvelOptions::kQualifierNone);
    options.SetTextStartRow(3);
    options.SetDefaultFormat(CQuorvelOptions::kFormatXls);

    const std::wstring dir = testsupport::ScratchDir(L"project-options");
    ASSERT_TRUE(SaveProject(document, dir + L"\\p.pxl"));
    const std::string bytes = FileBytes(dir + L"\\p.pxl");
    // The qualifier none is stored as -4142 and the xls format as 56. The é of the folder is the
    // single byte 0xE9, written in the ANSI code page like the other texts.
    EXPECT_NE(bytes.find("[End Operation]\r\n[Options]\r\nFolderSaveFlag:1\r\nSaveFolder:C:\\results \xE9t\xE9\r\n"
                         "CreateConflict:1\r\nErrorAction:0\r\nTextTab:0\r\nTextSemicolon:1\r\nTextComma:1\r\n"
                         "TextSpace:1\r\nTextConsecutive:1\r\nTextQualifier:-4142\r\nTextStartRow:3\r\n"
                         "DefaultFormat:56\r\n[End Options]\r\n"),
              std::string::npos)
        << bytes;

    // Loaded into a document that held other options: every field comes back.
    CProjectDocument loaded;
    // A start row of 9 set before loading must be replaced by the stored 3.
    loaded.GetOptions().SetTextStartRow(9);
    ASSERT_TRUE(LoadProject(loaded, dir + L"\\p.pxl", CreateOperation));
    const CQuorvelOptions& back = loaded.GetOptions();
    EXPECT_EQ(back.GetFolderSaveFlag(), CQuorvelOptions::kSaveToFolder);
    EXPECT_EQ(back.GetSaveFolder(), L"C:\\results \u00e9t\u00e9");
    EXPECT_EQ(back.GetCreateConflict(), CQuorvelOptions::kRename);
    EXPECT_EQ(back.GetErrorAction(), CQuorvelOptions::kStopOnError);
    EXPECT_FALSE(back.GetTextTab());
    EXPECT_TRUE(back.GetTextSemicolon() && back.GetTextComma() && back.GetTextSpace() && back.GetTextConsecutive());
    EXPECT_EQ(back.GetTextQualifier(), CQuorvelOptions::kQualifierNone);
    EXPECT_EQ(back.GetTextStartRow(), 3u);
    EXPECT_EQ(back.GetDefaultFormat(), CQuorvelOptions::kFormatXls);
    ASSERT_EQ(loaded.GetFileCount(), 1u);
    ASSERT_EQ(loaded.GetOperationCount(), 1u);
    ASSERT_TRUE(SaveProject(loaded, dir + L"\\again.pxl"));
    EXPECT_EQ(FileBytes(dir + L"\\again.pxl"), bytes);

    // A block cut short by the next block still gives what it has, and the
    // block after it is read whole.
    const CProjectDocument cut = Read("[Options]\r\nErrorAction:0\r\n[Files]\r\nFile:C:\\b.xls\r\n[End Files]\r\n");
    EXPECT_EQ(cut.GetOptions().GetErrorAction(), CQuorvelOptions::kStopOnError);
    ASSERT_EQ(cut.GetFileCount(), 1u);

    // A project of an earlier version, and a new project, start from the
    // defaults.
    ClearProject(loaded);
    // ClearProject puts the options back to their defaults: save beside the source, in xlsx.
    EXPECT_EQ(loaded.GetOptions().GetFolderSaveFlag(), CQuorvelOptions::kSaveBesideSource);
    EXPECT_EQ(loaded.GetOptions().GetDefaultFormat(), CQuorvelOptions::kFormatXlsx);
    const CProjectDocument old = Read("[Files]\r\nFile:C:\\b.xls\r\n[End Files]\r\n");
    // With no Options block the defaults stand: continue on error, tab on, double-quote qualifier,
    // start row 1.
    EXPECT_EQ(old.GetOptions().GetErrorAction(), CQuorvelOptions::kContinueOnError);
    EXPECT_TRUE(old.GetOptions().GetTextTab());
    EXPECT_EQ(old.GetOptions().GetTextQualifier(), CQuorvelOptions::kQualifierDoubleQuote);
    EXPECT_EQ(old.GetOptions().GetTextStartRow(), 1u);
}
