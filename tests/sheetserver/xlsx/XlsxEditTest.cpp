// What writing a changed workbook keeps and what it changes, read back
// with the reader and in the written markup.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "XlsxTestSupport.h"
#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/Xlsx.h"
#include "support/TestPaths.h"

using namespace xlsxtest;
using sheet::Value;

namespace {

// Loads the zipped parts and fails the test with the reader's error text if the read fails; the
// workbook is returned even then.
sheet::Workbook Loaded(const Parts& parts) {
    sheet::Workbook book;
    std::string error;
    EXPECT_TRUE(Load(ZipOf(parts), book, error)) << error;
    return book;
}

// The same read as Loaded, named for reading back parts that a save produced.
sheet::Workbook Reread(const Parts& parts) { return Loaded(parts); }

// Counts occurrences of what, overlapping ones included, because each search resumes one byte
// after the last match: "aa" occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The relationships namespace, used both for the r: prefix and as the base of the relationship
// type URIs.
const std::string kRels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Three sheets, names local to the second and third, a calculation chain
// and a macro project.
Parts ThreeSheetParts() {
    // Starts from the minimal package, keeping its styles and first worksheet.
    Parts parts = MinimalParts();
    // activeTab, firstSheet and each localSheetId count sheet positions from zero, so 2 is Three
    // and 1 is Two. The r:ids skip rId2, the styles relationship, so sheet order and relationship
    // ids don't line up, and Three's sheetId is 5.
    parts["xl/workbook.xml"] =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + kRels +
        "\"><bookViews><workbookView activeTab=\"2\" firstSheet=\"1\"/></bookViews><sheets>"
        "<sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Two\" sheetId=\"2\" r:id=\"rId3\"/>"
        "<sheet name=\"Three\" sheetId=\"5\" r:id=\"rId4\"/></sheets><definedNames>"
        "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"1\">Two!$A$1:$B$2</definedName>"
        "<definedName name=\"Local\" localSheetId=\"2\">Three!$A$1</definedName>"
        "<definedName name=\"Global\">One!$A$1</definedName></definedNames>"
        "<calcPr calcId=\"191029\"/></workbook>";
    // rId4 gives an absolute target while the others are relative to xl/, so the reader must
    // resolve both forms; rId5 and rId6 add a calculation chain and a macro project.
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + kRels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" + kRels + "/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" + kRels + "/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"" + kRels + "/worksheet\" Target=\"/xl/worksheets/sheet3.xml\"/>"
        "<Relationship Id=\"rId5\" Type=\"" + kRels + "/calcChain\" Target=\"calcChain.xml\"/>"
        "<Relationship Id=\"rId6\" Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
        "Target=\"vbaProject.bin\"/></Relationships>";
    // Only the second sheet holds a formula and, through its own relationships part, a drawing, so
    // removing that sheet leaves the drawing unused.
    parts["xl/worksheets/sheet2.xml"] = WorksheetXml("<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c></row>");
    parts["xl/worksheets/_rels/sheet2.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + kRels + "/drawing\" Target=\"../drawings/drawing1.xml\"/>"
        "</Relationships>";
    parts["xl/drawings/drawing1.xml"] = "<wsDr xmlns=\"urn:drawing\"/>";
    // The third sheet holds a single boolean TRUE at B2, which later checks expect back unchanged.
    parts["xl/worksheets/sheet3.xml"] = WorksheetXml("<row r=\"2\"><c r=\"B2\" t=\"b\"><v>1</v></c></row>");
    parts["xl/calcChain.xml"] = "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                "<c r=\"A1\" i=\"2\"/></calcChain>";
    // 24 bytes, the whole literal; the tests only check whether this part is kept or dropped.
    parts["xl/vbaProject.bin"] = std::string("\x01\x02\x03 not really a project", 24);
    std::string& types = parts["[Content_Types].xml"];
    const std::string workbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
    // With the macro-enabled main content type the reader reports the book as Xlsm.
    types.replace(types.find(workbookType), workbookType.size(), "application/vnd.ms-excel.sheet.macroEnabled.main+xml");
    // A default type covers the .bin macro part and an override covers the drawing, so removing
    // the drawing must also remove its override.
    types.insert(types.find("</Types>"),
                 "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
                 "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/vnd.openxmlformats-"
                 "officedocument.drawing+xml\"/>");
    return parts;
}

}  // namespace

TEST(XlsxEdit, ChangedCellsAreWrittenAndUnchangedMarkupIsKeptAsWritten) {
    Parts parts = MinimalParts();
    // Markup the workbook model has no field for, such as the tab color, column width, cell
    // metadata attribute, extension list, empty hidden row, merge and an unknown element, must
    // come through the save as written.
    parts["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetPr><tabColor rgb=\"FF00FF00\"/></sheetPr><dimension ref=\"A1:B2\"/>"
        "<cols><col min=\"1\" max=\"1\" width=\"30\" customWidth=\"1\"/></cols><sheetData>"
        "<row r=\"1\" spans=\"1:2\" ht=\"30\" customHeight=\"1\"><c r=\"A1\" cm=\"1\"><v>1</v><extLst/></c>"
        "<c r=\"B1\"><v>2</v></c></row><row r=\"5\" hidden=\"1\"/></sheetData>"
        "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells><unknownElement keep=\"me\"/>"
        "</worksheet>";
    sheet::Workbook book = Loaded(parts);
    auto& cells = book.sheets[0]->cells;
    // Cell keys are {row, column}, so this removes B1.
    cells.erase({1, 2});
    // Leading and trailing spaces and a tab must survive the round trip.
    cells[{3, 1}].value = Value::Str(L" new\ttext ");
    cells[{3, 2}].value = Value::Err(L"#N/A");
    // C3 gets both a value and a formula, and both must read back.
    cells[{3, 3}].value = Value::Num(-0.125);
    cells[{3, 3}].formula = L"-1/8";
    // A formula whose result is text must read back as a string value.
    cells[{4, 1}].value = Value::Str(L"result");
    cells[{4, 1}].formula = L"\"res\"&\"ult\"";

    Parts saved = SaveAndUnpack(book);
    const std::string& xml = saved["xl/worksheets/sheet1.xml"];
    // Row 1 must lose its spans attribute, which no longer fits once B1 is gone, and keep its
    // height. The dimension must become A1:C4: column C comes from C3 and row 4 from A4, while the
    // empty hidden row 5 adds nothing.
    for (const char* kept : {"<sheetPr><tabColor rgb=\"FF00FF00\"/></sheetPr>",
                             "<cols><col min=\"1\" max=\"1\" width=\"30\" customWidth=\"1\"/></cols>",
                             "<row r=\"1\" ht=\"30\" customHeight=\"1\"><c r=\"A1\" cm=\"1\"><v>1</v><extLst/></c>",
                             "<row r=\"5\" hidden=\"1\"/>", "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/>",
                             "<unknownElement keep=\"me\"/>", "<dimension ref=\"A1:C4\"/>"})
        EXPECT_NE(xml.find(kept), std::string::npos) << kept << "\nin " << xml;
    EXPECT_EQ(xml.find("r=\"B1\""), std::string::npos) << "the removed cell is gone";

    sheet::Workbook back = Reread(saved);
    const auto& read = back.sheets[0]->cells;
    // The five cells are A1, A3, B3, C3 and A4.
    EXPECT_EQ(read.size(), 5u);
    EXPECT_EQ(read.at({3, 1}).value, Value::Str(L" new\ttext "));
    EXPECT_EQ(read.at({3, 2}).value, Value::Err(L"#N/A"));
    EXPECT_EQ(read.at({3, 3}).formula, L"-1/8");
    EXPECT_EQ(read.at({3, 3}).value, Value::Num(-0.125));
    EXPECT_EQ(read.at({4, 1}).value, Value::Str(L"result"));
    EXPECT_NE(saved["xl/workbook.xml"].find("fullCalcOnLoad=\"1\""), std::string::npos)
        << "cached results may be stale, so the next reader recalculates";
}

TEST(XlsxEdit, CellsAndRowsWrittenWithoutReferencesKeepTheirPlace) {
    Parts parts = MinimalParts();
    // Neither the first row nor its cells carry references, so they fall at row 1 in columns A and
    // B; the row after r="3" falls at row 4 and holds no cell.
    parts["xl/worksheets/sheet1.xml"] =
        WorksheetXml("<row><c><v>1</v></c><c><v>2</v></c></row><row r=\"3\"><c><v>3</v></c></row><row/>");
    sheet::Workbook book = Loaded(parts);
    auto& cells = book.sheets[0]->cells;
    // Three cells, because the empty fourth row adds none.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells.at({1, 2}).value, Value::Num(2));
    EXPECT_EQ(cells.at({3, 1}).value, Value::Num(3));
    // The edits put cells on both sides of the one row that had a reference, and remove the first
    // unreferenced cell.
    cells.erase({1, 1});
    cells[{2, 1}].value = Value::Num(20);
    cells[{4, 1}].value = Value::Num(40);

    sheet::Workbook back = Reread(SaveAndUnpack(book));
    const auto& read = back.sheets[0]->cells;
    ASSERT_EQ(read.size(), 4u);
    // B1 was read without a reference and must keep its column after A1 is gone.
    EXPECT_EQ(read.at({1, 2}).value, Value::Num(2));
    EXPECT_EQ(read.at({2, 1}).value, Value::Num(20));
    EXPECT_EQ(read.at({3, 1}).value, Value::Num(3));
    EXPECT_EQ(read.at({4, 1}).value, Value::Num(40));
}

TEST(XlsxEdit, SharedFormulasStaySharedUntilTheirFirstCellChanges) {
    Parts parts = MinimalParts();
    // C2 anchors a shared formula over C2:D4; the other cells give only the group index and take
    // the anchor's formula moved by their offset, with relative references shifting and $B$1
    // staying.
    parts["xl/worksheets/sheet1.xml"] = WorksheetXml(
        "<row r=\"2\"><c r=\"C2\"><f t=\"shared\" ref=\"C2:D4\" si=\"0\">A2*2+$B$1</f><v>2</v></c>"
        "<c r=\"D2\"><f t=\"shared\" si=\"0\"/><v>3</v></c></row>"
        "<row r=\"3\"><c r=\"C3\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
        "<row r=\"4\"><c r=\"D4\"><f t=\"shared\" si=\"0\"/><v>5</v></c></row>");
    sheet::Workbook book = Loaded(parts);
    auto& cells = book.sheets[0]->cells;
    // D2 is one column right of C2, so A2 becomes B2; C3 is one row down, giving A3; D4 is both,
    // giving B4.
    EXPECT_EQ(cells.at({2, 4}).formula, L"B2*2+$B$1");
    EXPECT_EQ(cells.at({3, 3}).formula, L"A3*2+$B$1");
    EXPECT_EQ(cells.at({4, 4}).formula, L"B4*2+$B$1");
    EXPECT_EQ(cells.at({4, 4}).value, Value::Num(5));

    cells[{1, 1}].value = Value::Num(1);  // elsewhere: the group stays as written
    Parts saved = SaveAndUnpack(book);
    // The anchor and its three members each still carry t="shared", four in all.
    EXPECT_EQ(Count(saved["xl/worksheets/sheet1.xml"], "t=\"shared\""), 4u);

    cells[{2, 3}].value = Value::Num(7);  // the first cell no longer holds the formula
    cells[{2, 3}].formula.clear();
    saved = SaveAndUnpack(book);
    // With the anchor gone, each member is written with its own formula, and C3 must read back as
    // A3*2+$B$1 while C2 keeps no formula.
    EXPECT_EQ(Count(saved["xl/worksheets/sheet1.xml"], "t=\"shared\""), 0u);
    sheet::Workbook back = Reread(saved);
    EXPECT_EQ(back.sheets[0]->cells.at({3, 3}).formula, L"A3*2+$B$1");
    EXPECT_EQ(back.sheets[0]->cells.at({2, 3}).formula, L"");
}

TEST(XlsxEdit, NewFormatsAreAppendedToTheStylesWithoutRewritingThem) {
    Parts parts = MinimalParts();
    // Format 1 uses custom number format 164, the yellow solid fill and an unlocked protection
    // element; format 0 is the default.
    parts["xl/styles.xml"] =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0%\"/></numFmts>"
        "<fonts count=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
        "<scheme val=\"minor\"/></font></fonts><fills count=\"2\"><fill/><fill><patternFill patternType=\"solid\">"
        "<fgColor rgb=\"FFFFFF00\"/></patternFill></fill></fills><borders count=\"1\"><border/></borders>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"1\" borderId=\"0\" applyFill=\"1\"><protection locked=\"0\"/></xf>"
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";
    parts["xl/worksheets/sheet1.xml"] = WorksheetXml(
        "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0.5</v></c><c r=\"B1\"><v>1</v></c><c r=\"C1\"><v>2</v></c></row>");
    sheet::Workbook book = Loaded(parts);
    // One format per cellXfs entry, in the order read.
    ASSERT_EQ(book.formats.size(), 2u);
    EXPECT_EQ(book.formats[1].numberFormat, L"0.0%");
    auto& cells = book.sheets[0]->cells;

    sheet::CellFormat bold = book.formats[1];  // the yellow, unlocked percentage, made bold
    bold.bold = true;
    // InternFormat gives an index into the book's format list, which the cell stores as its
    // format.
    cells[{1, 1}].format = book.InternFormat(bold);
    sheet::CellFormat custom;
    custom.numberFormat = L"#,##0.000";
    // A single interned custom format is given to both B1 and C1, and they must still share one
    // format after the round trip.
    cells[{1, 2}].format = cells[{1, 3}].format = book.InternFormat(custom);
    sheet::CellFormat builtIn;
    builtIn.numberFormat = L"0.00%";
    builtIn.horizontalAlignment = -4152;  // right
    builtIn.orientation = -45;
    cells[{2, 1}].format = book.InternFormat(builtIn);

    Parts saved = SaveAndUnpack(book);
    const std::string& styles = saved["xl/styles.xml"];
    const std::string& original = parts["xl/styles.xml"];
    // Every list as read is still there, entry for entry, with new entries after.
    for (const char* list : {"<numFmt numFmtId=\"164\" formatCode=\"0.0%\"/>", "<fills count=\"2\">",
                             "<cellStyles count=\"1\">"})
        EXPECT_NE(styles.find(list), std::string::npos) << list;
    // The font entry as read must appear verbatim, so bold has to be added as a new font rather
    // than by rewriting the old one.
    size_t fontsEnd = original.find("</fonts>");
    EXPECT_NE(styles.find(original.substr(original.find("<font>"), fontsEnd - original.find("<font>"))),
              std::string::npos);
    // The counts grow by what was added: one custom number format, one bold font, and three cell
    // formats on top of the two read, giving 5.
    EXPECT_NE(styles.find("<numFmts count=\"2\">"), std::string::npos);
    EXPECT_EQ(Count(styles, "formatCode=\"#,##0.000\""), 1u);
    EXPECT_EQ(Count(styles, "formatCode="), 2u) << "0.00% is built in";
    EXPECT_NE(styles.find("<fonts count=\"2\">"), std::string::npos);
    EXPECT_NE(styles.find("<cellXfs count=\"5\">"), std::string::npos);
    // The bold copy's cell format must keep fill 1, applyFill and its protection element, so the
    // unlocked protection now appears twice.
    EXPECT_NE(styles.find("fillId=\"1\" borderId=\"0\" applyFill=\"1\""), std::string::npos)
        << "the bold cell keeps its fill";
    EXPECT_EQ(Count(styles, "<protection locked=\"0\"/>"), 2u) << "and its protection";

    sheet::Workbook back = Reread(saved);
    const auto& read = back.sheets[0]->cells;
    // Each interned format must read back equal to what was set, including the built-in
    // percentage, the alignment and the orientation.
    EXPECT_EQ(back.formats[read.at({1, 1}).format], bold);
    EXPECT_EQ(back.formats[read.at({1, 2}).format], custom);
    EXPECT_EQ(read.at({1, 2}).format, read.at({1, 3}).format);
    EXPECT_EQ(back.formats[read.at({2, 1}).format], builtIn);
}

TEST(XlsxEdit, SheetsAreRenamedHiddenReorderedAndRemovedWithWhatRefersToThem) {
    Parts parts = ThreeSheetParts();
    sheet::Workbook book = Loaded(parts);
    ASSERT_EQ(book.kind, sheet::FileKind::Xlsm);
    ASSERT_EQ(book.sheets.size(), 3u);
    // Remove "Two"; "Three" first, renamed; "One" hidden.
    auto one = std::move(book.sheets[0]), three = std::move(book.sheets[2]);
    book.sheets.clear();
    book.sheets.push_back(std::move(three));
    book.sheets.push_back(std::move(one));
    // The ampersand and angle brackets check that the sheet name is escaped in the workbook
    // markup.
    book.sheets[0]->name = L"Third & <last>";
    book.sheets[1]->visible = false;

    Parts saved = SaveAndUnpack(book, sheet::FileKind::Xlsm);
    const std::string& workbook = saved["xl/workbook.xml"];
    // Each sheet keeps its own sheetId and r:id wherever it moves, and the hidden sheet gains
    // state="hidden".
    EXPECT_NE(workbook.find("<sheet name=\"Third &amp; &lt;last&gt;\" sheetId=\"5\" r:id=\"rId4\"/>"
                            "<sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\" state=\"hidden\"/></sheets>"),
              std::string::npos)
        << workbook;
    // Print_Area was local to Two at position 1, so it goes; Local pointed at Three at position 2
    // and must now point at 0.
    EXPECT_EQ(workbook.find("Print_Area"), std::string::npos) << "the removed sheet's names go with it";
    EXPECT_NE(workbook.find("name=\"Local\" localSheetId=\"0\""), std::string::npos);
    EXPECT_NE(workbook.find("<definedName name=\"Global\">One!$A$1</definedName>"), std::string::npos);
    // activeTab 2 followed Three to position 0, and firstSheet 1 named the removed sheet, so both
    // become 0.
    EXPECT_NE(workbook.find("activeTab=\"0\" firstSheet=\"0\""), std::string::npos);
    // calcPr keeps its calcId and gains fullCalcOnLoad.
    EXPECT_NE(workbook.find("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"), std::string::npos);

    // Two's worksheet, its relationships part and the drawing only it used leave the package, and
    // the calculation chain goes with its relationship, while the macro project stays because the
    // save is Xlsm.
    EXPECT_FALSE(saved.count("xl/worksheets/sheet2.xml"));
    EXPECT_FALSE(saved.count("xl/worksheets/_rels/sheet2.xml.rels"));
    EXPECT_FALSE(saved.count("xl/drawings/drawing1.xml")) << "only the removed sheet used it";
    EXPECT_FALSE(saved.count("xl/calcChain.xml"));
    EXPECT_EQ(saved["xl/_rels/workbook.xml.rels"].find("calcChain"), std::string::npos);
    EXPECT_EQ(saved["[Content_Types].xml"].find("drawing1"), std::string::npos);
    EXPECT_TRUE(saved.count("xl/vbaProject.bin"));
    // Three's worksheet was not edited, so its bytes are kept exactly, even though the sheet was
    // renamed and moved.
    EXPECT_EQ(saved["xl/worksheets/sheet3.xml"], parts["xl/worksheets/sheet3.xml"]);

    sheet::Workbook back = Reread(saved);
    ASSERT_EQ(back.sheets.size(), 2u);
    EXPECT_EQ(back.sheets[0]->name, L"Third & <last>");
    EXPECT_EQ(back.sheets[0]->cells.at({2, 2}).value, Value::Bool(true));
    EXPECT_FALSE(back.sheets[1]->visible);
}

TEST(XlsxEdit, SavingAsXlsxLeavesTheMacroProjectOut) {
    sheet::Workbook book = Loaded(ThreeSheetParts());
    // Saving a book read as Xlsm as Xlsx drops the macro project and its relationship and gives
    // the workbook the plain main content type again.
    Parts saved = SaveAndUnpack(book, sheet::FileKind::Xlsx);
    EXPECT_FALSE(saved.count("xl/vbaProject.bin"));
    EXPECT_EQ(saved["xl/_rels/workbook.xml.rels"].find("vbaProject"), std::string::npos);
    EXPECT_NE(saved["[Content_Types].xml"].find(
                  "PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
                  "spreadsheetml.sheet.main+xml\""),
              std::string::npos);
    EXPECT_EQ(Reread(saved).kind, sheet::FileKind::Xlsx);
    EXPECT_TRUE(saved.count("xl/calcChain.xml")) << "nothing else changed";

    // The reverse needs no macro project: a plain book saved as Xlsm reads back as Xlsm.
    sheet::Workbook plain = Loaded(MinimalParts());
    EXPECT_EQ(Reread(SaveAndUnpack(plain, sheet::FileKind::Xlsm)).kind, sheet::FileKind::Xlsm);
}

TEST(XlsxEdit, CopiedMovedAndNewSheetsGetPartsOfTheirOwn) {
    sheet::Workbook book = Loaded(MinimalParts());
    auto copy = std::make_unique<sheet::Sheet>(*book.sheets[0]);  // takes the source along
    copy->name = L"Copy";
    // The copy's A1 becomes 99 while the source's A1 must stay 1, so the copy is written to a part
    // of its own.
    copy->cells[{1, 1}].value = Value::Num(99);
    book.sheets.push_back(std::move(copy));
    // A default-constructed sheet comes from no part and must read back with no cells.
    auto added = std::make_unique<sheet::Sheet>();
    added->name = L"Added";
    book.sheets.push_back(std::move(added));
    sheet::Workbook other = Loaded(MinimalParts());  // a sheet moved over from another workbook
    other.sheets[0]->name = L"Moved";
    other.sheets[0]->cells[{2, 2}].value = Value::Num(7);
    // The moved sheet came from another workbook and must come back with its own A1 and the new
    // B2, two cells.
    book.sheets.push_back(std::move(other.sheets[0]));

    sheet::Workbook back = Reread(SaveAndUnpack(book));
    ASSERT_EQ(back.sheets.size(), 4u);
    EXPECT_EQ(back.sheets[0]->cells.at({1, 1}).value, Value::Num(1));
    EXPECT_EQ(back.sheets[1]->cells.at({1, 1}).value, Value::Num(99));
    EXPECT_EQ(back.sheets[2]->name, L"Added");
    EXPECT_TRUE(back.sheets[2]->cells.empty());
    EXPECT_EQ(back.sheets[3]->cells.size(), 2u);
}

TEST(XlsxEdit, DocumentPropertiesChangeOnlyWhereTheyChanged) {
    Parts parts = MinimalParts();
    // Adds an extended properties part to the minimal package, which has no core properties part.
    parts["_rels/.rels"].insert(parts["_rels/.rels"].find("</Relationships>"),
                                "<Relationship Id=\"rId2\" Type=\"" + kRels +
                                    "/extended-properties\" Target=\"docProps/app.xml\"/>");
    parts["docProps/app.xml"] =
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"><Company>Old</Company>"
        "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr>Data</vt:lpstr></vt:vector>"
        "</TitlesOfParts><Manager/></Properties>";
    sheet::Workbook book = Loaded(parts);
    // The lookup with a lowercase key must find the Company value read from app.xml.
    EXPECT_EQ(book.properties.builtin[L"company"], L"Old");
    book.properties.builtin[L"Company"] = L"New & Co";
    book.properties.builtin[L"Manager"] = L"Boss";
    book.properties.builtin[L"Title"] = L"A title";
    book.properties.builtin[L"Creation Date"] = L"2024-01-02T03:04:05Z";

    Parts saved = SaveAndUnpack(book);
    // Company is replaced in place with its ampersand escaped, TitlesOfParts stays as read, and
    // the empty Manager element is filled, all in the original order.
    EXPECT_NE(saved["docProps/app.xml"].find("<Company>New &amp; Co</Company><TitlesOfParts><vt:vector size=\"1\""
                                             " baseType=\"lpstr\"><vt:lpstr>Data</vt:lpstr></vt:vector>"
                                             "</TitlesOfParts><Manager>Boss</Manager>"),
              std::string::npos)
        << saved["docProps/app.xml"];
    // The new core part must come with its package relationship and a content type entry, and the
    // creation date must be typed as W3CDTF.
    ASSERT_TRUE(saved.count("docProps/core.xml")) << "a core properties part is added";
    EXPECT_NE(saved["docProps/core.xml"].find("xsi:type=\"dcterms:W3CDTF\">2024-01-02T03:04:05Z<"),
              std::string::npos);
    EXPECT_NE(saved["_rels/.rels"].find("docProps/core.xml"), std::string::npos);
    EXPECT_NE(saved["[Content_Types].xml"].find("/docProps/core.xml"), std::string::npos);

    sheet::Workbook back = Reread(saved);
    EXPECT_EQ(back.properties.builtin[L"Title"], L"A title");
    EXPECT_EQ(back.properties.builtin[L"Company"], L"New & Co");
    EXPECT_EQ(back.properties.builtin[L"Creation Date"], L"2024-01-02T03:04:05Z");
}

TEST(XlsxEdit, WorkbooksThatCannotBeSavedFailWithoutTouchingTheTarget) {
    std::wstring folder = testsupport::ScratchDir(L"xlsx-refused"), error;
    std::wstring target = folder + L"\\existing.xlsx";
    sheet::Workbook good = Loaded(MinimalParts());
    // A first good write gives the target known bytes that every refused write below must leave
    // untouched.
    ASSERT_TRUE(sheet::WriteXlsx(good, target, error));
    std::string before;
    // The second argument caps the read at 1 << 20, that is 1,048,576 bytes.
    ASSERT_TRUE(sheet::xlsx::ReadWholeFile(target, 1 << 20, before, error));

    // Each refused write must return false and set an error text; error is cleared first so a
    // message left from an earlier call can't satisfy the check.
    auto refused = [&](sheet::Workbook& book, const wchar_t* why) {
        error.clear();
        EXPECT_FALSE(sheet::WriteXlsx(book, target, error)) << why;
        EXPECT_FALSE(error.empty()) << why;
    };
    sheet::Workbook book = Loaded(MinimalParts());
    // Each case breaks one rule and is undone before the next: a slash in the name, no visible
    // sheet, two names equal but for case, a worksheet read from the file marked as a chart sheet,
    // no sheets at all, and a CSV target kind.
    book.sheets[0]->name = L"Bad/Name";
    refused(book, L"invalid name");
    book.sheets[0]->name = L"Data";
    book.sheets[0]->visible = false;
    refused(book, L"no visible sheet");
    book.sheets[0]->visible = true;
    auto twin = std::make_unique<sheet::Sheet>();
    twin->name = L"DATA";
    book.sheets.push_back(std::move(twin));
    refused(book, L"duplicate name");
    book.sheets.pop_back();
    book.sheets[0]->kind = sheet::Sheet::Kind::ChartSheet;
    refused(book, L"a worksheet read from the file turned chart sheet");
    book.sheets.clear();
    refused(book, L"no sheets");
    EXPECT_FALSE(sheet::WriteXlsx(good, target, sheet::FileKind::Csv, error));

    std::string after;
    ASSERT_TRUE(sheet::xlsx::ReadWholeFile(target, 1 << 20, after, error));
    // After all of them the target's bytes are exactly as first written.
    EXPECT_EQ(after, before);

    error.clear();
    // A target in a folder that doesn't exist must fail, and the error must name that folder.
    EXPECT_FALSE(sheet::WriteXlsx(good, folder + L"\\no such folder\\x.xlsx", error));
    EXPECT_NE(error.find(L"no such folder"), std::wstring::npos);
    // A read-only target must be refused; the attribute is cleared again so the scratch file can
    // be replaced later.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(sheet::WriteXlsx(good, target, error));
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    WIN32_FIND_DATAW found;
    // After the failed writes, no .tmp file may remain in the scratch folder.
    HANDLE search = FindFirstFileW((folder + L"\\*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "no temporary file is left behind";
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}
