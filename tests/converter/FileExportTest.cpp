// The File Exporter's export of one workbook through the substitute server:
// the folder per workbook for single-sheet formats and its conflict rules,
// whole-workbook saves under Rename, and failures that say what failed.
#include "ConverterFileTest.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "converter/ExportFormats.h"
#include "converter/FileExport.h"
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

const ExportFormat& FormatNamed(const std::wstring& text) {
    static const std::vector<const ExportFormat*> formats = ListedExportFormats(14, true);
    for (const ExportFormat* format : formats)
        if (text == format->Text) return *format;
    ADD_FAILURE() << "no format " << testing::PrintToString(text);
    return *formats.front();
}

std::string FileText(const std::wstring& path) {
    std::ifstream in{std::filesystem::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileExportTest : public ConverterFileTest {
protected:
    ConverterResult Export(const std::wstring& source, const std::wstring& saveFolder, const std::wstring& format,
                           SaveConflict conflict) {
        return ExportWorkbookFile(*application_, source, saveFolder, FormatNamed(format), conflict);
    }

    // The worksheet names of a workbook as the substitute reads it back.
    std::vector<std::wstring> SheetNames(const std::wstring& path) {
        std::unique_ptr<CVexBook> book(application_->Open(path));
        std::vector<std::wstring> names;
        std::vector<CVexSheet*> sheets;
        if (!book || !book->GetWorksheets(sheets, true)) return names;
        for (CVexSheet* sheet : sheets) {
            std::wstring name;
            sheet->GetName(name);
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(FileExportTest, SingleSheetFormatsWriteOneFilePerFilledWorksheetIntoAFolderPerWorkbook) {
    const std::wstring source = testsupport::CopyFixture(L"openpyxl_empty_sheet.xlsx", folder_);
    const std::wstring csv = L"CSV(Comma delimited) (*.csv)";

    ConverterResult result = Export(source, L"  " + out_ + L" ", csv, SaveConflict::Overwrite);
    const std::wstring bookFolder = JoinPath(out_, L"openpyxl_empty_sheet");
    const std::wstring start = JoinPath(bookFolder, L"openpyxl_empty_sheet_Start.csv");
    const std::wstring end = JoinPath(bookFolder, L"openpyxl_empty_sheet_End.csv");
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.Targets, (std::vector<std::wstring>{start, end}));  // the empty Blank sheet writes nothing
    EXPECT_EQ(result.FileListText, start + L"; " + end + L"; ");
    EXPECT_EQ(FileText(start), "Header\r\n1\r\n2\r\n");
    EXPECT_NE(FileText(end).find("offset cell"), std::string::npos) << FileText(end);
    EXPECT_FALSE(FileExists(JoinPath(bookFolder, L"openpyxl_empty_sheet_Blank.csv")));

    // Overwrite again into the existing folder replaces the files there.
    result = Export(source, out_, csv, SaveConflict::Overwrite);
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.Targets, (std::vector<std::wstring>{start, end}));

    // Rename leaves the existing folder alone and makes the next numbered one.
    result = Export(source, out_, csv, SaveConflict::Rename);
    const std::wstring renamed = JoinPath(out_, L"openpyxl_empty_sheet_001");
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.Targets, (std::vector<std::wstring>{JoinPath(renamed, L"openpyxl_empty_sheet_Start.csv"),
                                                         JoinPath(renamed, L"openpyxl_empty_sheet_End.csv")}));
    EXPECT_EQ(FileText(result.Targets.front()), "Header\r\n1\r\n2\r\n");

    // A file where the folder would be is not written into under Overwrite;
    // Rename numbers past it.
    const std::wstring other = JoinPath(folder_, L"other");
    const std::wstring blocked = JoinPath(other, L"openpyxl_empty_sheet");
    ASSERT_TRUE(CreateDirectoryW(other.c_str(), nullptr));
    std::ofstream{std::filesystem::path(blocked)} << "a file";
    result = Export(source, other, csv, SaveConflict::Overwrite);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.ErrorText.rfind(L"Can not create the folder [" + blocked + L"]", 0), 0u) << result.ErrorText;
    result = Export(source, other, csv, SaveConflict::Rename);
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_TRUE(FolderExists(blocked + L"_001"));
    EXPECT_EQ(FileText(blocked), "a file");

    // An empty save folder exports beside the source.
    result = Export(source, L"", csv, SaveConflict::Overwrite);
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_TRUE(FileExists(JoinPath(folder_, L"openpyxl_empty_sheet\\openpyxl_empty_sheet_Start.csv")));

    // A save folder that does not exist (or no longer does) fails, naming
    // it, under either rule and in either scope, and nothing is made.
    const std::wstring nowhere = JoinPath(folder_, L"missing\\deeper");
    for (const std::wstring& format : {csv, std::wstring(L"Excel Workbook(*.xlsx)")}) {
        for (SaveConflict conflict : {SaveConflict::Overwrite, SaveConflict::Rename}) {
            result = Export(source, nowhere, format, conflict);
            EXPECT_FALSE(result.Completed);
            EXPECT_EQ(result.ErrorText, L"The save folder [" + nowhere + L"] does not exist\n");
        }
    }
    EXPECT_FALSE(FolderExists(JoinPath(folder_, L"missing")));
}

TEST_F(FileExportTest, WholeWorkbookFormatsSaveOneFileAndRenameFindsTheNextFreeName) {
    const std::wstring source = testsupport::CopyFixture(L"openpyxl_empty_sheet.xlsx", folder_);
    const std::wstring xls = L"Excel 97-2003 Workbook(*.xls)";

    ConverterResult result = Export(source, out_, xls, SaveConflict::Rename);
    const std::wstring first = JoinPath(out_, L"openpyxl_empty_sheet.xls");
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.Targets, std::vector<std::wstring>{first});
    EXPECT_EQ(SheetNames(first), (std::vector<std::wstring>{L"Start", L"Blank", L"End"}));

    result = Export(source, out_, xls, SaveConflict::Rename);
    EXPECT_TRUE(result.Completed) << result.ErrorText;
    EXPECT_EQ(result.Targets, std::vector<std::wstring>{JoinPath(out_, L"openpyxl_empty_sheet_001.xls")});
    EXPECT_EQ(SheetNames(result.Targets.front()), (std::vector<std::wstring>{L"Start", L"Blank", L"End"}));

    // Beside the source in its own format: the workbook itself is never
    // written over.
    const std::string before = FileText(source);
    result = Export(source, L"", L"Excel Workbook(*.xlsx)", SaveConflict::Overwrite);
    EXPECT_FALSE(result.Completed);
    EXPECT_NE(result.ErrorText.find(L"is the source itself"), std::wstring::npos) << result.ErrorText;
    EXPECT_EQ(FileText(source), before);

    // A source that cannot be opened fails and names it.
    const std::wstring missing = JoinPath(folder_, L"missing.xlsx");
    result = Export(missing, out_, xls, SaveConflict::Overwrite);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.ErrorText.rfind(L"Can not open [" + missing + L"]: ", 0), 0u) << result.ErrorText;
}

TEST(ExportFormatList, EachVersionListsItsFormatsAndPdfOnlyForALateBuild) {
    std::vector<std::wstring> texts;
    for (const ExportFormat* format : ListedExportFormats(11, true)) texts.push_back(format->Text);
    EXPECT_EQ(texts.size(), 6u);
    EXPECT_EQ(ListedExportFormats(11, true).front()->Code, -4143);
    EXPECT_EQ(ListedExportFormats(14, true).size(), 13u);
    const auto withoutPdf = ListedExportFormats(14, false);
    ASSERT_EQ(withoutPdf.size(), 12u);
    // XPS stays XPS when the PDF entry is not there.
    EXPECT_STREQ(withoutPdf.back()->Text, L"XPS Document(*.xps)");
    EXPECT_EQ(withoutPdf.back()->Code, 1);
}

}  // namespace

TEST_F(FileExportTest, FormattedTextPadsEachShownValueToItsColumnsWidth) {
    // Columns A to D are 30, 15, 18 and 12 characters wide; column C holds
    // as text what column B shows in its number format.
    const std::wstring source = testsupport::CopyFixture(L"openpyxl_styled.xlsx", folder_);
    const ConverterResult result =
        Export(source, out_, L"Formatted Text(Space delimeted)(*.prn)", SaveConflict::Overwrite);
    const std::wstring target = JoinPath(out_, L"openpyxl_styled\\openpyxl_styled_Report.prn");
    ASSERT_TRUE(result.Completed) << result.ErrorText;
    ASSERT_EQ(result.Targets, std::vector<std::wstring>{target});

    std::vector<std::string> lines;
    const std::string text = FileText(target);
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 15u) << text;
    const auto padded = [](const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); };
    const auto right = [](const std::string& s, size_t width) { return std::string(width - s.size(), ' ') + s; };
    // Text on the left, numbers on the right, blanks after the last text left out.
    EXPECT_EQ(lines[0], "Quarterly Report");
    EXPECT_EQ(lines[5], padded("Metric", 30) + padded("Value", 15) + "Shown as");
    EXPECT_EQ(lines[6], padded("grouped 2dp", 30) + right("1,234.50", 15) + "1,234.50");
    EXPECT_EQ(lines[7], padded("percent 1dp", 30) + right("25.6%", 15) + "25.6%");
    EXPECT_EQ(lines[8], padded("date d/m/y", 30) + right("15/03/2024", 15) + "15/03/2024");
    EXPECT_EQ(lines[9], padded("zero padded", 30) + right("000042", 15) + "000042");
    EXPECT_EQ(lines[11], padded("scientific", 30) + right("1.23E+06", 15) + "1.23E+06");
    // A number wider than its column shows as the column shows it.
    EXPECT_EQ(lines[12], padded("date time", 30) + std::string(15, '#') + "2024-03-15 13:45");
    EXPECT_EQ(lines[13], "");
}
