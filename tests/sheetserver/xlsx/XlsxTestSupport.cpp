/*
 * Builds and unpacks in-memory workbook packages for the xlsx tests, holding each package as a map
 * from part name to content. A test starts from MinimalParts, replaces parts, often with
 * WorksheetXml, and turns the map into zip bytes with ZipOf for Load to read from memory. After
 * edits, SaveAndUnpack writes the workbook through the file-based writer to a scratch file, reads
 * the file back and splits it with Unpack, so the saved markup can be searched and, through ZipOf,
 * read again. Failures inside the helpers are reported as gtest expectations, and the helpers
 * still return their results.
 */
#include "XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/Xlsx.h"
#include "formats/xlsx/XlsxSource.h"
#include "formats/zip/ZipWriter.h"
#include "support/TestPaths.h"

namespace xlsxtest {

// Builds a package with one sheet named Data holding the number 1 in A1, plus a styles part; tests
// change entries in this map before zipping.
Parts MinimalParts() {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    Parts parts;
    // Overrides give the workbook and the first worksheet their types; every other .xml part, the
    // styles included, falls back to the default xml type.
    parts["[Content_Types].xml"] =
        head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
               "spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-"
               "officedocument.spreadsheetml.worksheet+xml\"/></Types>";
    parts["_rels/.rels"] =
        head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" + rels + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
               "</Relationships>";
    parts["xl/workbook.xml"] =
        head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rels +
        "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // rId1 is the worksheet the workbook's sheet entry refers to, and rId2 is the styles part.
    parts["xl/_rels/workbook.xml.rels"] =
        head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" + rels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rId2\" Type=\"" + rels + "/styles\" Target=\"styles.xml\"/></Relationships>";
    // Exactly one font, fill, border and cell format, so format 0 is the only one a cell can use.
    parts["xl/styles.xml"] =
        head + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
               "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
               "<borders count=\"1\"><border/></borders>"
               "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellXfs>"
               "</styleSheet>";
    parts["xl/worksheets/sheet1.xml"] = WorksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    return parts;
}

// Wraps the rows in a worksheet with an XML declaration and a dimension fixed at A1, whatever the
// rows cover.
std::string WorksheetXml(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1\"/><sheetData>" + rows + "</sheetData></worksheet>";
}

// Zips every part into an in-memory archive; a part the writer refuses fails the test, but the
// archive is returned anyway.
std::string ZipOf(const Parts& parts) {
    sheet::zip::ZipWriter writer(0x21, 0);
    std::string error, archive;
    for (const auto& [name, content] : parts) EXPECT_TRUE(writer.AddContent(name, content, error)) << error;
    EXPECT_TRUE(writer.Finish(archive, error)) << error;
    return archive;
}

// Reads a package straight from memory, with no file involved.
bool Load(const std::string& bytes, sheet::Workbook& book, std::string& error) {
    return sheet::xlsx::LoadPackage(bytes, book, error);
}

// Extracts every entry of an in-memory archive into a map keyed by entry name.
Parts Unpack(const std::string& bytes) {
    sheet::zip::ZipArchive archive;
    std::string error;
    Parts parts;
    EXPECT_TRUE(archive.Open(bytes, error)) << error;
    for (const auto& entry : archive.Entries()) {
        std::string content;
        EXPECT_TRUE(archive.Extract(entry, content, error)) << error;
        parts[entry.name] = content;
    }
    return parts;
}

// Each call writes saved.xlsx in the same xlsx-save scratch folder, so a later call replaces the
// file of an earlier one; the bytes are read back with a cap of 1u << 30, that is 1,073,741,824
// bytes, and unpacked.
Parts SaveAndUnpack(const sheet::Workbook& book, sheet::FileKind kind) {
    std::wstring path = testsupport::ScratchDir(L"xlsx-save") + L"\\saved.xlsx", error;
    // The wide error text is narrowed one character at a time for the failure message.
    EXPECT_TRUE(sheet::WriteXlsx(book, path, kind, error)) << std::string(error.begin(), error.end());
    std::string bytes;
    EXPECT_TRUE(sheet::xlsx::ReadWholeFile(path, 1u << 30, bytes, error));
    return Unpack(bytes);
}

}  // namespace xlsxtest
