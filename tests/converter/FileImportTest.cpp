// The File Importer's import of one file through the substitute server:
// delimited text with each delimiter and qualifier, fixed-width layouts,
// .csv split by the spreadsheet, workbooks opened as workbooks, the conflict
// rules, where the results go, and failures that say what failed. Every
// result is read back from the saved file.
#include "ConverterFileTest.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "converter/FileImport.h"
#include "converter/FixedWidthLayout.h"
#include "converter/ImportFormats.h"
#include "support/TestPaths.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

std::string FileBytes(const std::wstring& path) {
    std::ifstream in{std::filesystem::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream{std::filesystem::path(path), std::ios::binary} << bytes;
}

const ImportFormat& FormatNamed(const std::wstring& text) {
    static const std::vector<ImportFormat> formats = ListedImportFormats(16);
    for (const ImportFormat& format : formats)
        if (text == format.Text) return format;
    ADD_FAILURE() << "no format " << testing::PrintToString(text);
    return formats.front();
}

const std::wstring kXlsx = L"Excel Workbook(*.xlsx)";

ImportSettings Delimited(bool tab, bool semicolon, bool comma, bool space,
                         xl::TextQualifier qualifier = xl::kTextQualifierDoubleQuote) {
    ImportSettings settings;
    settings.Format = FormatNamed(kXlsx);
    settings.Conflict = SaveConflict::Overwrite;
    settings.Tab = tab;
    settings.Semicolon = semicolon;
    settings.Comma = comma;
    settings.Space = space;
    settings.Qualifier = qualifier;
    return settings;
}

ImportSettings FixedWidth(const std::wstring& widths) {
    ImportSettings settings = Delimited(true, true, true, true);
    settings.Layout = TextLayout::FixedWidth;
    settings.Widths = widths;
    return settings;
}

class FileImportTest : public ConverterFileTest {
protected:
    std::wstring Copy(const std::wstring& fixture, const std::wstring& name) {
        const std::wstring path = JoinPath(folder_, name);
        EXPECT_TRUE(CopyFileW(testsupport::FixturePath(fixture).c_str(), path.c_str(), FALSE));
        return path;
    }

    // Imports into the out folder and expects it to succeed.
    Rows Import(const std::wstring& source, ImportSettings settings) {
        settings.SaveFolder = out_;
        const ConverterResult result = ImportFile(*application_, source, settings);
        EXPECT_TRUE(result.Completed) << testing::PrintToString(result.ErrorText);
        if (!result.Completed) return {};
        EXPECT_EQ(result.Targets, std::vector<std::wstring>{result.FileListText});
        return ReadBack(result.FileListText);
    }

    // The first worksheet's values as text, row by row, as the file is read
    // back by the substitute.
    static Rows ReadBack(const std::wstring& path) {
        std::unique_ptr<CVexBook> book(application_->Open(path));
        CVexSheet* sheet = book ? book->GetWorksheet(1L) : nullptr;
        CVexRange* used = sheet ? sheet->UsedRange() : nullptr;
        long rows = 0, columns = 0;
        std::vector<std::wstring> values;
        if (!used || !used->GetValues(rows, columns, values)) {
            ADD_FAILURE() << "cannot read back " << testing::PrintToString(path);
            return {};
        }
        Rows read(static_cast<std::size_t>(rows));
        for (std::size_t row = 0; row < read.size(); ++row)
            read[row].assign(values.begin() + static_cast<long>(row) * columns,
                             values.begin() + static_cast<long>(row + 1) * columns);
        return read;
    }
};

TEST_F(FileImportTest, DelimitedTextSplitsAtTheChosenDelimitersAndQualifier) {
    // Each fixture split at its own delimiter is read back by openpyxl and
    // xlrd in import_read_back_test.py; here, the choices that change the
    // split. The defaults, Tab and Space, also split at the blank.
    Rows rows = Import(Copy(L"tab.txt", L"tab.txt"), Delimited(true, false, false, true));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2][0], L"Ben");
    EXPECT_EQ(rows[2][1], L"Smith");

    rows = Import(Copy(L"data.prn", L"data.prn"), Delimited(false, false, false, true));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], L"Apples");

    // The qualifier: the apostrophe, or none at all.
    const std::wstring apostrophes = JoinPath(folder_, L"apostrophes.txt");
    WriteBytes(apostrophes, "'a,b',c\r\n'd',\"e,f\"\r\n");
    rows = Import(apostrophes, Delimited(false, false, true, false, xl::kTextQualifierSingleQuote));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"a,b", L"c", L""}));
    EXPECT_EQ(rows[1], (std::vector<std::wstring>{L"d", L"\"e", L"f\""}));

    rows = Import(Copy(L"quoted.csv", L"unquoted.txt"), Delimited(false, false, true, false, xl::kTextQualifierNone));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], L"\"Hello");
    EXPECT_EQ(rows[1][2], L" world\"");
}

TEST_F(FileImportTest, FixedWidthLayoutsCutEachLineAtTheGivenColumns) {
    // The tooltip's example: 3 characters, 2 skipped, 5, 1, and the rest.
    EXPECT_EQ(ParseFixedWidths(L"3;-2;5;1"),
              (std::vector<FixedWidthColumn>{{0, xl::kColumnGeneral},
                                             {3, xl::kColumnSkip},
                                             {5, xl::kColumnGeneral},
                                             {10, xl::kColumnGeneral},
                                             {11, xl::kColumnGeneral}}));
    // Leading, doubled and trailing semicolons change nothing.
    EXPECT_EQ(ParseFixedWidths(L" ;3;;5; "), ParseFixedWidths(L"3;5"));
    Rows rows = Import(Copy(L"fixed.txt", L"semicolons.txt"), FixedWidth(L";3;;5;"));
    ASSERT_EQ(rows.size(), 5u);
    // The General format reads 001 as the number 1.
    EXPECT_EQ(rows[0][0], L"1");
    EXPECT_EQ(rows[0][2], L"ceFParis office");

    // Without a width a text file cannot be cut: it fails and nothing is
    // written. Widths past the largest start are refused the same way.
    EXPECT_TRUE(ParseFixedWidths(L" ;\t; ").empty());
    EXPECT_TRUE(ParseFixedWidths(L"2147483647;1").empty());
    ImportSettings settings = FixedWidth(L" ; ");
    settings.SaveFolder = out_;
    const ConverterResult result = ImportFile(*application_, Copy(L"fixed.txt", L"no widths.txt"), settings);
    EXPECT_FALSE(result.Completed);
    EXPECT_NE(result.ErrorText.find(L"gives no column widths"), std::wstring::npos) << result.ErrorText;
    EXPECT_TRUE(result.Targets.empty());
    EXPECT_FALSE(FileExists(JoinPath(out_, L"no widths.xlsx")));
}

TEST_F(FileImportTest, CsvIsSplitByTheSpreadsheetAndWorkbooksOpenAsWorkbooks) {
    // The delimiter boxes do not apply to .csv: it is split at commas, even
    // with Semicolon ticked.
    Rows rows = Import(Copy(L"semicolon.csv", L"semicolon.csv"), Delimited(false, true, false, false));
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[4][0], L"D-4;Chai");

    // A workbook is opened as one and saved in each listed format, or the
    // save fails saying that the format cannot be written.
    const std::wstring book = Copy(L"openpyxl_empty_sheet.xlsx", L"book.xlsx");
    const Rows original = ReadBack(book);
    for (const ImportFormat& format : ListedImportFormats(16)) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(format.Text)));
        ImportSettings settings = Delimited(true, false, false, true);
        settings.Format = format;
        settings.SaveFolder = out_;
        const ConverterResult result = ImportFile(*application_, book, settings);
        const std::wstring target = JoinPath(out_, std::wstring(L"book") + format.Extension);
        if (result.Completed) {
            EXPECT_EQ(result.FileListText, target);
            EXPECT_EQ(ReadBack(target), original);
        } else {
            EXPECT_NE(result.ErrorText.find(L"cannot save workbooks in file format " + std::to_wstring(format.Code)),
                      std::wstring::npos)
                << result.ErrorText;
            EXPECT_FALSE(FileExists(target));
        }
    }
}

TEST_F(FileImportTest, RenameNumbersTheTargetAndOverwriteReplacesIt) {
    const std::wstring source = Copy(L"tab.txt", L"data.txt");
    const std::wstring taken = JoinPath(folder_, L"data.xlsx");
    ASSERT_TRUE(CopyFileW(testsupport::FixturePath(L"openpyxl_simple.xlsx").c_str(), taken.c_str(), FALSE));
    // The copy of a read-only fixture would be read-only too, which Overwrite keeps.
    ASSERT_TRUE(SetFileAttributesW(taken.c_str(), FILE_ATTRIBUTE_NORMAL));
    const std::string takenBytes = FileBytes(taken);

    ImportSettings settings = Delimited(true, false, false, false);
    settings.Conflict = SaveConflict::Rename;
    ConverterResult result = ImportFile(*application_, source, settings);
    const std::wstring renamed = JoinPath(folder_, L"data_001.xlsx");
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.Targets, std::vector<std::wstring>{renamed});
    EXPECT_EQ(result.FileListText, renamed);
    EXPECT_EQ(FileBytes(taken), takenBytes);
    EXPECT_EQ(ReadBack(renamed)[0][0], L"Name");

    result = ImportFile(*application_, source, settings);
    EXPECT_EQ(result.FileListText, JoinPath(folder_, L"data_002.xlsx"));

    settings.Conflict = SaveConflict::Overwrite;
    result = ImportFile(*application_, source, settings);
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.FileListText, taken);
    EXPECT_EQ(ReadBack(taken)[0][0], L"Name");

    // A workbook saved beside itself in its own format would be written
    // over: that is refused, and the workbook stays as it was.
    const std::wstring book = Copy(L"openpyxl_simple.xlsx", L"book.xlsx");
    const std::string bookBytes = FileBytes(book);
    result = ImportFile(*application_, book, settings);
    EXPECT_FALSE(result.Completed);
    EXPECT_NE(result.ErrorText.find(L"is the source itself"), std::wstring::npos) << result.ErrorText;
    EXPECT_EQ(FileBytes(book), bookBytes);
}

TEST_F(FileImportTest, AnEmptySaveFolderSavesBesideEachSource) {
    const std::wstring first = JoinPath(folder_, L"one");
    const std::wstring second = JoinPath(folder_, L"two");
    ASSERT_TRUE(CreateDirectoryW(first.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(second.c_str(), nullptr));
    const ImportSettings settings = Delimited(true, false, false, false);
    for (const std::wstring& folder : {first, second}) {
        const std::wstring source = testsupport::CopyFixture(L"tab.txt", folder);
        const ConverterResult result = ImportFile(*application_, source, settings);
        EXPECT_TRUE(result.Completed) << result.ErrorText;
        EXPECT_EQ(result.FileListText, JoinPath(folder, L"tab.xlsx"));
        EXPECT_EQ(ReadBack(JoinPath(folder, L"tab.xlsx")).size(), 5u);
    }
    EXPECT_FALSE(FileExists(JoinPath(out_, L"tab.xlsx")));
}

TEST_F(FileImportTest, FailuresSayWhatFailedAndWriteNothing) {
    const std::wstring source = Copy(L"tab.txt", L"data.txt");

    ImportSettings settings = Delimited(true, false, false, false);
    settings.SaveFolder = JoinPath(folder_, L"missing") + L"\\";
    ConverterResult result = ImportFile(*application_, source, settings);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.ErrorText, L"The save folder [" + JoinPath(folder_, L"missing") + L"] does not exist\n");
    EXPECT_TRUE(result.Targets.empty());

    const std::wstring missing = JoinPath(folder_, L"missing.txt");
    settings.SaveFolder = L"  " + out_ + L"\\ ";
    result = ImportFile(*application_, missing, settings);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.ErrorText.rfind(L"Can not open [" + missing + L"]: ", 0), 0u) << result.ErrorText;

    // A target that another program holds cannot be replaced: the save
    // fails, and the held file is still there. Rename does not take its
    // name for a free one either.
    const std::wstring held = JoinPath(out_, L"data.xlsx");
    WriteBytes(held, "held");
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    settings.Conflict = SaveConflict::Overwrite;
    result = ImportFile(*application_, source, settings);
    settings.Conflict = SaveConflict::Rename;
    const ConverterResult renamed = ImportFile(*application_, source, settings);
    CloseHandle(holder);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.ErrorText.rfind(L"Can not save [" + source + L"] as [" + held + L"]", 0), 0u)
        << result.ErrorText;
    EXPECT_FALSE(renamed.Completed);
    EXPECT_EQ(renamed.ErrorText, L"[" + held + L"] exists but cannot be read, and Rename does not replace it\n");
    EXPECT_EQ(FileBytes(held), "held");
}

TEST_F(FileImportTest, UnusualNamesAndTargetsAreSavedOrRefusedWithoutLoss) {
    // Names in any script, in a folder named in another.
    const std::wstring unicodeFolder = JoinPath(folder_, L"\u62a5\u544a \u00e9t\u00e9");
    ASSERT_TRUE(CreateDirectoryW(unicodeFolder.c_str(), nullptr));
    const std::wstring unicodeSource =
        JoinPath(unicodeFolder, L"\u6570\u636e \u0434\u0430\u043d\u043d\u044b\u0435.txt");
    ASSERT_TRUE(CopyFileW(testsupport::FixturePath(L"tab.txt").c_str(), unicodeSource.c_str(), FALSE));
    ImportSettings settings = Delimited(true, false, false, false);
    ConverterResult result = ImportFile(*application_, unicodeSource, settings);
    const std::wstring unicodeTarget =
        JoinPath(unicodeFolder, L"\u6570\u636e \u0434\u0430\u043d\u043d\u044b\u0435.xlsx");
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.FileListText, unicodeTarget);
    EXPECT_EQ(ReadBack(unicodeTarget).size(), 5u);

    // The source under another spelling of its folder is still the source.
    const std::wstring book = Copy(L"openpyxl_simple.xlsx", L"book.xlsx");
    const std::string bookBytes = FileBytes(book);
    settings.Conflict = SaveConflict::Overwrite;
    settings.SaveFolder = folder_ + L"\\.\\..\\" + std::filesystem::path(folder_).filename().wstring();
    result = ImportFile(*application_, book, settings);
    EXPECT_FALSE(result.Completed);
    EXPECT_NE(result.ErrorText.find(L"is the source itself"), std::wstring::npos) << result.ErrorText;
    EXPECT_EQ(FileBytes(book), bookBytes);

    // A read-only target is not replaced, and the row says why.
    const std::wstring source = Copy(L"tab.txt", L"data.txt");
    const std::wstring readOnly = JoinPath(out_, L"data.xlsx");
    WriteBytes(readOnly, "kept");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    settings.SaveFolder = out_;
    result = ImportFile(*application_, source, settings);
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.ErrorText, L"[" + readOnly + L"] is read-only and is not replaced\n");
    EXPECT_EQ(FileBytes(readOnly), "kept");

    // A target path longer than a file name may be is refused before the save.
    std::wstring deep = out_;
    while (deep.size() < MAX_PATH - 40) {
        deep = JoinPath(deep, std::wstring(20, L'd'));
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    const std::wstring longSource = Copy(L"tab.txt", std::wstring(40, L'n') + L".txt");
    settings.SaveFolder = deep;
    result = ImportFile(*application_, longSource, settings);
    EXPECT_FALSE(result.Completed);
    EXPECT_NE(result.ErrorText.find(L"characters"), std::wstring::npos) << result.ErrorText;
    EXPECT_TRUE(result.Targets.empty());
}

TEST(ImportFormatList, EachVersionListsItsWorkbookFormats) {
    const auto old = ListedImportFormats(10);
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].Code, -4143);
    const auto version11 = ListedImportFormats(11);
    ASSERT_EQ(version11.size(), 1u);
    EXPECT_EQ(version11[0].Code, 56);
    std::vector<int> codes;
    for (const ImportFormat& format : ListedImportFormats(12)) codes.push_back(format.Code);
    EXPECT_EQ(codes, (std::vector<int>{56, 51, 52, 50}));
}

}  // namespace
