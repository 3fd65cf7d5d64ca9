// Damaged or hostile input fails with an error text and leaves the workbook
// it was read into as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "XlsxTestSupport.h"
#include "formats/xlsx/Xlsx.h"
#include "formats/zip/ZipFormat.h"
#include "support/TestPaths.h"

using namespace xlsxtest;

namespace {

// Reads the bytes into a new workbook and returns the reader's error text, or an empty string when
// the read succeeds, so callers either compare with "" or search the text. On failure it also
// checks that the workbook still has its one sheet and that the error text is not empty.
std::string LoadError(const std::string& bytes) {
    sheet::Workbook book = sheet::MakeNewWorkbook();
    std::string error;
    if (Load(bytes, book, error)) return "";
    EXPECT_EQ(book.sheets.size(), 1u) << "a failed read changed the workbook";
    EXPECT_FALSE(error.empty());
    return error;
}

// Packs the minimal package with only the first worksheet's rows replaced, so each case differs
// from a loadable file in just that markup.
std::string WithSheet(const std::string& rows) {
    Parts parts = MinimalParts();
    parts["xl/worksheets/sheet1.xml"] = WorksheetXml(rows);
    return ZipOf(parts);
}

}  // namespace

TEST(XlsxDamaged, FilesThatAreNotPackagesAreRefused) {
    std::string binary;
    // 4096 bytes built from a fixed arithmetic pattern, the same on every run, which the reader
    // must reject as not a workbook package.
    for (int i = 0; i < 4096; ++i) binary.push_back(char((i * 7919) % 251));
    EXPECT_NE(LoadError(binary).find("not a workbook package"), std::string::npos);
    // Eight fixed leading bytes followed by 600 zero bytes must draw an error whose text mentions
    // legacy.
    EXPECT_NE(LoadError(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0')).find("legacy"),
              std::string::npos);
    // A whole minimal package must load, so the cuts below fail because of the cut and not because
    // of the content.
    std::string good = ZipOf(MinimalParts());
    EXPECT_EQ(LoadError(good), "");
    // Prefixes cut after a third, 30 bytes short of the end and after 100 bytes must each fail,
    // whether the middle or the end of the archive is gone.
    for (size_t cut : {good.size() / 3, good.size() - 30, size_t(100)})
        EXPECT_NE(LoadError(good.substr(0, cut)), "") << "cut at " << cut;

    // Reading from a path that names no file fails with an error text; this workbook is
    // default-constructed and is not checked afterwards.
    std::wstring folder = testsupport::ScratchDir(L"xlsx-damaged"), error;
    sheet::Workbook book;
    EXPECT_FALSE(sheet::ReadXlsx(folder + L"\\missing.xlsx", book, error));
    EXPECT_FALSE(error.empty());
}

TEST(XlsxDamaged, MissingAndMisdeclaredPartsAreNamed) {
    // Dropping any one of these four parts must fail the read.
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/worksheets/sheet1.xml"}) {
        Parts parts = MinimalParts();
        parts.erase(part);
        EXPECT_NE(LoadError(ZipOf(parts)), "") << part;
    }
    // For the worksheet, the missing part's path must also appear in the error text.
    Parts parts = MinimalParts();
    parts.erase("xl/worksheets/sheet1.xml");
    EXPECT_NE(LoadError(ZipOf(parts)).find("xl/worksheets/sheet1.xml"), std::string::npos);

    parts = MinimalParts();
    std::string& workbook = parts["xl/workbook.xml"];
    // A second sheet entry reuses rId1, so two sheets point at one worksheet part; the error must
    // say they share it.
    workbook.insert(workbook.find("</sheets>"), "<sheet name=\"Again\" sheetId=\"2\" r:id=\"rId1\"/>");
    EXPECT_NE(LoadError(ZipOf(parts)).find("share"), std::string::npos);

    parts = MinimalParts();
    std::string& types = parts["[Content_Types].xml"];
    // Declaring the workbook with a binary workbook content type must draw an error naming .xlsb.
    types.replace(types.find("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"),
                  strlen("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"),
                  "application/vnd.ms-excel.sheet.binary.macroEnabled.main");
    EXPECT_NE(LoadError(ZipOf(parts)).find(".xlsb"), std::string::npos);
}

TEST(XlsxDamaged, InvalidMarkupInAnyPartIsRefused) {
    // Cutting five bytes off any of these parts leaves its closing tag unfinished, for example
    // "</styleSheet>" becomes "</styleS"; the error must name the damaged part.
    for (const char* part : {"xl/workbook.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml", "_rels/.rels"}) {
        Parts parts = MinimalParts();
        parts[part] = parts[part].substr(0, parts[part].size() - 5);
        EXPECT_NE(LoadError(ZipOf(parts)).find(part), std::string::npos) << part;
    }
    // A cell left open, with its row closed over it, is refused as well.
    EXPECT_NE(LoadError(WithSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")), "");
}

TEST(XlsxDamaged, CellsThatCannotBeWhatTheySayAreRefused) {
    // Each row breaks one rule: a row or column past the grid, row zero, digits before letters, a
    // row number past the grid, a repeated cell, a value that is no number or is out of double
    // range, a shared string with nothing to index, or a type or typed value that can't be read.
    const char* rows[] = {
        "<row r=\"1\"><c r=\"A99999999\"><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"ZZZZ1\"><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>",
        "<row r=\"99999999999\"><c><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>",
        "<row r=\"1\"><c r=\"A1\"><v>twelve</v></c></row>",
        "<row r=\"1\"><c r=\"A1\"><v>1e999</v></c></row>",
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",  // no shared strings at all
        "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>maybe</v></c></row>",
        "<row r=\"1\"><c r=\"A1\" t=\"q\"><v>1</v></c></row>",
        "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>yesterday</v></c></row>",
    };
    for (const char* row : rows) EXPECT_NE(LoadError(WithSheet(row)), "") << row;
    // XFD1048576, the last cell of the grid, must still load, so the limits are inclusive.
    EXPECT_EQ(LoadError(WithSheet("<row r=\"1\"><c r=\"XFD1048576\"><v>1</v></c></row>")), "");
}

TEST(XlsxDamaged, AnOversizedPartInflatesNoFurtherThanItsDeclaredSize) {
    // The worksheet declares 200 bytes but holds a million cells' worth.
    std::string rows;
    // 20000 rows, each with one valid cell, make a worksheet far larger than 200 bytes.
    for (int r = 1; r <= 20000; ++r) rows += "<row r=\"" + std::to_string(r) + "\"><c><v>1</v></c></row>";
    std::string bytes = WithSheet(rows);
    // Searching from the first central directory signature skips the local header's copy of the
    // name, so entry lands inside the directory record.
    size_t entry = bytes.find("xl/worksheets/sheet1.xml", bytes.find("PK\x01\x02"));
    ASSERT_NE(entry, std::string::npos);
    // Back up to the start of that directory record.
    size_t header = bytes.rfind("PK\x01\x02", entry);
    // Bytes 24 to 27 of a central directory record hold the little-endian uncompressed size;
    // writing 200, 0, 0, 0 declares 200 bytes, while the local header keeps the true size.
    for (int i = 0; i < 4; ++i) bytes[header + 24 + i] = char(i == 0 ? 200 : 0);
    // The reader must stop inflating at the declared 200 bytes and say so in the error.
    EXPECT_NE(LoadError(bytes).find("declared size"), std::string::npos);
}
