// Reading is bounded: no cell text longer than the spreadsheet's 32,767
// characters gets in, whichever way the file spells it, and a file whose
// model or inflated parts would pass the memory ceiling is refused with
// "not enough memory" or as damaged, rather than grown into.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "XlsxTestSupport.h"
#include "formats/text/TextImport.h"
#include "model/MemoryBudget.h"
#include "support/TestPaths.h"

using namespace xlsxtest;

namespace {

constexpr size_t kLimit = sheet::kMaxCellTextLength;

// The minimal package with a shared string table and these cells.
std::string WithStrings(const std::string& items, const std::string& rows) {
    Parts parts = MinimalParts();
    parts["xl/sharedStrings.xml"] =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items + "</sst>";
    std::string& rels = parts["xl/_rels/workbook.xml.rels"];
    rels.insert(rels.rfind("</Relationships>"),
                "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
    parts["xl/worksheets/sheet1.xml"] = WorksheetXml(rows);
    return ZipOf(parts);
}

std::string Cell(const std::string& type, const std::string& content) {
    return "<row r=\"1\"><c r=\"B1\"" + (type.empty() ? "" : " t=\"" + type + "\"") + ">" + content + "</c></row>";
}

// The error of reading the package; empty when it reads.
std::string ReadError(const std::string& bytes) {
    sheet::Workbook book;
    std::string error;
    return Load(bytes, book, error) ? "" : error;
}

std::string Repeat(const std::string& unit, size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) text += unit;
    return text;
}

// Sets the ceiling for one test and puts the default back.
struct CeilingFor {
    explicit CeilingFor(size_t bytes) { sheet::SetMemoryCeiling(bytes); }
    ~CeilingFor() { sheet::SetMemoryCeiling(sheet::kDefaultMemoryCeiling); }
};

}  // namespace

TEST(ReadLimits, CellTextsUpToTheLimitReadWhicheverWayTheyAreSpelled) {
    const std::string full(kLimit, 'x');
    const std::string spellings[] = {
        WithStrings("<si><t>" + full + "</t></si>", Cell("s", "<v>0</v>")),
        // Rich text runs, and escapes that take seven characters for one.
        WithStrings("<si><r><t>" + full.substr(1) + "</t></r><r><t>y</t></r></si>", Cell("s", "<v>0</v>")),
        WithStrings("<si><t>" + Repeat("_x0041_", kLimit) + "</t></si>", Cell("s", "<v>0</v>")),
        WithStrings("", Cell("inlineStr", "<is><t>" + Repeat("&amp;", kLimit) + "</t></is>")),
        WithStrings("", Cell("str", "<v>" + Repeat("\xC3\xA9", kLimit) + "</v>")),
        WithStrings("", Cell("", "<f>" + full + "</f>")),
    };
    for (const auto& bytes : spellings) {
        sheet::Workbook book;
        std::string error;
        ASSERT_TRUE(Load(bytes, book, error)) << error;
        const sheet::Cell* cell = book.sheets.at(0)->Find({1, 2});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(std::max(cell->value.text.size(), cell->formula.size()), kLimit);
    }
}

TEST(ReadLimits, OneCharacterMoreIsRefusedAsDamagedNamingWhere) {
    const std::string over(kLimit + 1, 'x');
    const struct {
        std::string bytes;
        const char* where;
    } cases[] = {
        {WithStrings("<si><t>a</t></si><si><t>" + over + "</t></si>", Cell("s", "<v>0</v>")), "shared string 1"},
        {WithStrings("<si><r><t>" + over.substr(1) + "</t></r><r><t>yz</t></r></si>", ""), "shared string 0"},
        {WithStrings("", Cell("inlineStr", "<is><t>" + over + "</t></is>")), "the cell B1"},
        {WithStrings("", Cell("str", "<v>" + over + "</v>")), "the cell B1"},
        {WithStrings("", Cell("", "<f>" + over + "</f>")), "the cell B1"},
        {WithStrings("", Cell("str", "<v>" + Repeat("_x0041_", kLimit + 1) + "</v>")), "the cell B1"},
    };
    for (const auto& c : cases) {
        std::string error = ReadError(c.bytes);
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find("longer than 32767 characters"), std::string::npos) << error;
    }
}

TEST(ReadLimits, AHugeStringIsRefusedWithoutBeingDecoded) {
    // 100 million characters: decoded, the string and its copies in cells
    // would take gigabytes.
    const std::string huge = WithStrings("<si><t>" + std::string(100'000'000, 'x') + "</t></si>",
                                         Cell("s", "<v>0</v>"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NE(ReadError(huge).find("shared string 0 is longer than 32767"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(ReadLimits, AModelPastTheCeilingIsRefusedWithNotEnoughMemory) {
    // Every cell has its own copy of the one shared string: a small part
    // makes a large model.
    std::string rows;
    for (int r = 1; r <= 20000; ++r) rows += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
    const std::string bytes = WithStrings("<si><t>" + std::string(200, 'm') + "</t></si>", rows);
    EXPECT_EQ(ReadError(bytes), "") << "fits the default ceiling";

    CeilingFor ceiling(4 << 20);
    EXPECT_NE(ReadError(bytes).find("not enough memory"), std::string::npos);
    EXPECT_EQ(ReadError(ZipOf(MinimalParts())), "") << "a small workbook still reads";
}

TEST(ReadLimits, PartsInflateAgainstTheWholePackagesBudget) {
    // Two sheets of 600 KB each: each would fit a ceiling of 1 MB, both not,
    // although the first is let go before the second is read.
    Parts parts = MinimalParts();
    parts["xl/worksheets/sheet1.xml"] =
        WorksheetXml("<row r=\"1\"><c><v>1</v></c></row><!--" + std::string(600'000, ' ') + "-->");
    parts["xl/worksheets/sheet2.xml"] = parts["xl/worksheets/sheet1.xml"];
    std::string& workbook = parts["xl/workbook.xml"];
    workbook.insert(workbook.find("</sheets>"), "<sheet name=\"More\" sheetId=\"2\" r:id=\"rId3\"/>");
    std::string& rels = parts["xl/_rels/workbook.xml.rels"];
    rels.insert(rels.rfind("</Relationships>"),
                "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>");
    const std::string bytes = ZipOf(parts);
    EXPECT_EQ(ReadError(bytes), "");

    CeilingFor ceiling(1 << 20);
    std::string error = ReadError(bytes);
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("xl/worksheets/sheet2.xml"), std::string::npos) << error;
}

TEST(ReadLimits, TextFilesKeepToTheLimitsToo) {
    const std::wstring folder = testsupport::ScratchDir(L"read-limits");
    auto openError = [&](const std::wstring& name, const std::string& bytes) {
        std::ofstream(std::filesystem::path(folder + L"\\" + name), std::ios::binary) << bytes;
        sheet::Workbook book;
        std::wstring error;
        return sheet::text::OpenTextFile(folder + L"\\" + name, book, error) ? L"" : error;
    };
    // A quoted field is assembled from its text; a huge one is refused all the same.
    EXPECT_EQ(openError(L"full.csv", "\"" + std::string(kLimit, 'q') + "\"\r\n"), L"");
    EXPECT_NE(openError(L"over.csv", "\"" + std::string(kLimit + 1, 'q') + "\"\r\n").find(L"longer than 32767"),
              std::wstring::npos);
    EXPECT_NE(openError(L"huge.csv", "\"" + std::string(50'000'000, 'q') + "\"\r\n").find(L"longer than 32767"),
              std::wstring::npos);

    std::string many;
    for (int r = 0; r < 50000; ++r) many += "a,b,c,d\r\n";
    CeilingFor ceiling(2 << 20);
    EXPECT_NE(openError(L"many.csv", many).find(L"not enough memory"), std::wstring::npos);
}
