// The conversion operation's project lines and the format lists its dialog
// shows for each spreadsheet version.
#include "engine/ProjectFile.h"
#include "operations/BatchOperationConvert.h"
#include "operations/OperationFactory.h"
#include "operations/OutputFormats.h"
#include "util/FileTypes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Gathers the Code of each listed format in list order, so a test can compare whole lists.
std::vector<int> ListedCodes(int majorVersion, bool pdfAvailable) {
    std::vector<int> codes;
    for (const OutputFormat* format : ListedOutputFormats(majorVersion, pdfAvailable)) codes.push_back(format->Code);
    return codes;
}

}  // namespace

TEST(ConvertOperation, ProjectLinesRoundTripAndKeepTheirOrder) {
    CProjectDocument document;
    std::istringstream in(
        "[Operation]\r\n2\r\nOutputFormat:45\r\nFileConflict:2\r\nApplyToObject:1\r\nSheetName:Data\r\n"
        "Range:\r\n[End Operation]\r\n");
    // CreateOperation is the factory ReadProject calls with each block's type code, and code 2
    // gives the conversion.
    ReadProject(document, in, CreateOperation);
    ASSERT_EQ(document.GetOperationCount(), 1u);
    const auto& convert = dynamic_cast<const BatchOperationConvert&>(*document.GetOperation(0));
    EXPECT_STREQ(convert.GetTypeName(), L"File Conversion");
    EXPECT_EQ(convert.GetOperationFlag(), 45);
    // FileConflict:2 reads as Rename, and saving writes the same keys back in the order they were
    // read.
    EXPECT_EQ(convert.GetFileConflict(), FileConflict::Rename);
    EXPECT_EQ(convert.GetSheetName(), L"Data");

    std::ostringstream out;
    convert.Save(out);
    EXPECT_EQ(out.str(),
              "[Operation]\r\n2\r\nOutputFormat:45\r\nFileConflict:2\r\nApplyToObject:1\r\nSheetName:Data\r\n"
              "Range:\r\n[End Operation]\r\n");

    BatchOperationConvert defaults;
    // A new conversion starts with output format 56 and overwrites a file it conflicts with.
    EXPECT_EQ(defaults.GetOperationFlag(), 56);
    EXPECT_EQ(defaults.GetFileConflict(), FileConflict::Overwrite);
}

TEST(ConvertOperation, FormatListsFollowTheSpreadsheetVersion) {
    const std::vector<int> legacy{6, 24, 23, 21, 20, 42, 44, 45, 39, 56, 43};
    // Versions 10 and 11 list the same eleven codes. Only the label differs, taken from
    // TextBefore11 or Text11 by version, as index 9, code 56, shows.
    EXPECT_EQ(ListedCodes(10, true), legacy);
    EXPECT_EQ(ListedCodes(11, true), legacy);
    EXPECT_STREQ(ListedOutputFormats(10, false)[9]->TextBefore11, L"Excel 97 - 2000 Workbook(*.xls)");
    EXPECT_STREQ(ListedOutputFormats(11, false)[9]->Text11, L"Excel 97 - 2003 Workbook(*.xls)");

    const std::vector<int> current{6, 21, 42, 44, 45, 39, 56, 43, 51};
    // From version 12, codes 24, 23 and 20 leave the list and 51 joins it. With PDF available at
    // version 14, 57 follows at the end.
    EXPECT_EQ(ListedCodes(12, false), current);
    std::vector<int> withPdf = current;
    withPdf.push_back(57);
    EXPECT_EQ(ListedCodes(14, true), withPdf);
    EXPECT_STREQ(ListedOutputFormats(12, false)[0]->Text12, L"CSV(Comma delimited)(*.csv)");

    // At 6425 the second argument must reach 1000. 6426 passes even with 0, and 6000 fails even
    // with 5000, so the first argument weighs first.
    EXPECT_FALSE(CanSavePdf(6425, 999));
    EXPECT_TRUE(CanSavePdf(6425, 1000));
    EXPECT_TRUE(CanSavePdf(6426, 0));
    EXPECT_FALSE(CanSavePdf(6000, 5000));
}

TEST(ConvertOperation, ScopeAndExtensionsCoverExactlyTheTable) {
    for (int code : {16, 29, 33, 39, 43, 45, 50, 51, 52, 56}) EXPECT_TRUE(SavesWholeWorkbook(code)) << code;
    for (int code : {6, 20, 21, 23, 24, 42, 44, 57}) EXPECT_FALSE(SavesWholeWorkbook(code)) << code;
    // Code 45 saves the whole workbook yet counts as no workbook format, and codes 50 and 52 have
    // no extension in the table.
    EXPECT_FALSE(IsWorkbookFormat(45));
    EXPECT_STREQ(OutputExtension(43), L".xls");
    EXPECT_STREQ(OutputExtension(45), L".mht");
    EXPECT_EQ(OutputExtension(50), nullptr);
    EXPECT_EQ(OutputExtension(52), nullptr);
}
