// Binary workbooks in-process: the record stream's variable-length headers,
// what the model holds written and read back whole, and damaged packages
// refused with a reason.
#include "formats/xls/Xls.h"
#include "formats/xlsb/RecordIds.h"
#include "formats/xlsb/RecordStream.h"
#include "formats/xlsb/Xlsb.h"
#include "formats/xlsb/XlsbStyles.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipWriter.h"
#include "sheetserver/FileBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

namespace {

using sheettest::FileBytes;
using sheettest::PutFileBytes;
using sheettest::Narrow;
using sheet::CellRef;
using sheet::Value;

// The package with one part's content changed.
std::string WithPart(const std::string& package, std::string_view part,
                     const std::function<std::string(std::string)>& change) {
    // Each entry is copied, in its original order, into a new archive, and only the one whose name
    // equals part exactly passes through change. EXPECT rather than ASSERT lets a bad package
    // still return whatever was written.
    sheet::zip::ZipArchive archive;
    std::string error, out;
    EXPECT_TRUE(archive.Open(package, error)) << error;
    sheet::zip::ZipWriter writer(0x21, 0);
    for (const auto& entry : archive.Entries()) {
        std::string content;
        EXPECT_TRUE(archive.Extract(entry, content, error)) << error;
        // change receives the content moved in and returns its replacement; entries with other
        // names are copied unchanged.
        if (entry.name == part) content = change(std::move(content));
        EXPECT_TRUE(writer.AddContent(entry.name, content, error)) << error;
    }
    EXPECT_TRUE(writer.Finish(out, error)) << error;
    return out;
}

}  // namespace

TEST(XlsbRecords, HeadersOfEveryWidthReadBackAndDamageStopsTheStream) {
    sheet::xlsb::RecordWriter writer;
    // With seven size bits per header byte, 127 fits in one byte, 128 needs two, 16384 needs
    // three, and 2,100,000, being above 2,097,151, needs four. The ids 127, 128 and 0x3FFF
    // likewise sit at the edges of one and two id bytes.
    const std::vector<std::pair<uint32_t, size_t>> records = {
        {0, 0}, {127, 127}, {128, 128}, {0x3FFF, 16384}, {0x0269, 2'100'000}};
    // Each record is filled with its id cast to char, so data read back under the wrong header
    // would differ; for example, 0x3FFF fills its record with 0xFF.
    for (const auto& [id, size] : records) writer.Add(id, std::string(size, static_cast<char>(id)));
    sheet::xlsb::RecordReader reader(writer.Bytes());
    for (const auto& [id, size] : records) {
        auto record = reader.Next();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->id, id);
        EXPECT_EQ(record->data, std::string(size, static_cast<char>(id)));
    }
    // After the last record Next returns nothing, and the reader does not count that as damage.
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Damaged());

    // A size past the end, a size with a fifth byte, a header cut short.
    for (const std::string& damaged : {std::string("\x01\x05\x00", 3), std::string("\x01\xff\xff\xff\xff\x01", 6),
                                       std::string("\x81", 1)}) {
        sheet::xlsb::RecordReader bad(damaged);
        EXPECT_FALSE(bad.Next());
        EXPECT_TRUE(bad.Damaged());
    }
    // Looking for another record consumes nothing.
    sheet::xlsb::RecordReader peek(writer.Bytes());
    // The first record has id 0, not 127, so NextIf fails and leaves the reader where it was, as
    // the following Next shows.
    EXPECT_FALSE(peek.NextIf(127));
    EXPECT_EQ(peek.Next()->id, 0u);
}

TEST(XlsbBooks, WhatTheModelHoldsComesBackWhole) {
    const std::wstring folder = testsupport::ScratchDir(L"xlsb-books");
    sheet::Workbook book = sheet::MakeNewWorkbook();
    sheet::Sheet& first = *book.sheets.front();
    first.name = L"Données 中文";
    sheet::CellFormat money;
    money.numberFormat = L"#,##0.00 \"€\"";
    money.fontName = L"Courier New";
    money.fontSize = 9.5;
    money.bold = money.italic = true;
    money.color = 0x3366FF;
    money.underline = -4119;
    money.horizontalAlignment = -4108;
    money.wrapText = true;
    money.orientation = -45;
    // InternFormat returns the format's index in book.formats; both the number cell and the empty
    // cell at C3 use it.
    const uint32_t moneyFormat = book.InternFormat(money);
    first.cells[{1, 1}].value = Value::Num(1234.5);
    first.cells[{1, 1}].format = moneyFormat;
    // A text of exactly the longest allowed length, made of a character outside ASCII.
    first.cells[{1, 2}].value = Value::Str(std::wstring(sheet::kMaxCellTextLength, L'é'));
    first.cells[{2, 1}].value = Value::Bool(true);
    first.cells[{2, 2}].value = Value::Err(L"#DIV/0!");
    first.cells[{3, 3}].format = moneyFormat;  // a formatted empty cell
    // The last row and the last column of the grid, counted from 1.
    first.cells[{1048576, 16384}].value = Value::Str(L"far corner");
    // The reference to row 70000 of the second sheet lies past what 65536 rows could address.
    first.cells[{4, 1}].formula = L"SUM(A1,'Second sheet'!B70000)";
    first.cells[{4, 1}].value = Value::Num(1241.5);
    // The cell keeps its value but comes back with an empty formula, as checked after the read.
    first.cells[{4, 2}].formula = L"UNKNOWNFUNCTION(A1)";  // kept as its result
    first.cells[{4, 2}].value = Value::Str(L"result");
    // A formula with an empty-text result; the read-back checks that its formula keeps the doubled
    // quotes.
    first.cells[{4, 3}].formula = L"IF(A1>0,\"\",1)";
    first.cells[{4, 3}].value = Value::Str(L"");
    first.columnWidths = {{1, 20.5}, {2, 20.5}, {16384, 3}};
    auto second = std::make_unique<sheet::Sheet>();
    second->name = L"Second sheet";
    // The second sheet is hidden while the first stays visible, since the limits test below shows
    // that a book with no visible sheet is refused.
    second->visible = false;
    second->cells[{70000, 2}].value = Value::Num(7);
    book.sheets.push_back(std::move(second));
    book.properties.builtin[L"Title"] = L"Quarterly 四半期";

    const std::wstring path = folder + L"\\book.xlsb";
    std::wstring error;
    ASSERT_TRUE(sheet::WriteXlsb(book, path, error)) << Narrow(error);
    sheet::Workbook read;
    ASSERT_TRUE(sheet::ReadXlsb(path, read, error)) << Narrow(error);

    EXPECT_EQ(read.kind, sheet::FileKind::Xlsb);
    ASSERT_EQ(read.sheets.size(), 2u);
    const sheet::Sheet& one = *read.sheets[0];
    EXPECT_EQ(one.name, L"Données 中文");
    EXPECT_FALSE(read.sheets[1]->visible);
    EXPECT_EQ(read.sheets[1]->Find({70000, 2})->value, Value::Num(7));
    EXPECT_EQ(one.Find({1, 1})->value, Value::Num(1234.5));
    // The format is compared by content through read's own table, and the formatted empty cell
    // keeps both that format and its empty value.
    EXPECT_EQ(read.formats[one.Find({1, 1})->format], money);
    EXPECT_EQ(read.formats[one.Find({3, 3})->format], money);
    EXPECT_TRUE(one.Find({3, 3})->value.IsEmpty());
    EXPECT_EQ(one.Find({1, 2})->value.text.size(), sheet::kMaxCellTextLength);
    EXPECT_EQ(one.Find({2, 1})->value, Value::Bool(true));
    EXPECT_EQ(one.Find({2, 2})->value, Value::Err(L"#DIV/0!"));
    EXPECT_EQ(one.Find({1048576, 16384})->value, Value::Str(L"far corner"));
    EXPECT_EQ(one.Find({4, 1})->formula, L"SUM(A1,'Second sheet'!B70000)");
    EXPECT_EQ(one.Find({4, 1})->value, Value::Num(1241.5));
    EXPECT_EQ(one.Find({4, 2})->formula, L"");
    EXPECT_EQ(one.Find({4, 2})->value, Value::Str(L"result"));
    EXPECT_EQ(one.Find({4, 3})->formula, L"IF(A1>0,\"\",1)");
    EXPECT_EQ(one.columnWidths, (std::map<int32_t, double>{{1, 20.5}, {2, 20.5}, {16384, 3}}));
    EXPECT_EQ(read.properties.builtin[L"Title"], L"Quarterly 四半期");

    // Charts cannot be written here: the save fails, the file stays.
    const std::string before = FileBytes(path);
    // A chart object on the first sheet makes the save fail with a reason naming drawings; it is
    // then removed, so that the next refusal comes from the chart sheet alone.
    book.sheets.front()->chartObjects.push_back(std::make_shared<sheet::ChartObject>());
    EXPECT_FALSE(sheet::WriteXlsb(book, path, error));
    EXPECT_NE(error.find(L"drawings"), std::wstring::npos) << Narrow(error);
    book.sheets.front()->chartObjects.clear();
    auto chart = std::make_unique<sheet::Sheet>();
    chart->kind = sheet::Sheet::Kind::ChartSheet;
    chart->name = L"Chart";
    book.sheets.push_back(std::move(chart));
    EXPECT_FALSE(sheet::WriteXlsb(book, path, error));
    EXPECT_NE(error.find(L"chart sheets"), std::wstring::npos) << Narrow(error);
    // Neither refused save changed the file written before, byte for byte.
    EXPECT_EQ(FileBytes(path), before);
}

TEST(XlsbBooks, DamagedPackagesAreRefusedWithAReason) {
    const std::wstring folder = testsupport::ScratchDir(L"xlsb-damaged");
    sheet::Workbook book = sheet::MakeNewWorkbook();
    book.sheets.front()->cells[{1, 1}].value = Value::Str(L"text");
    const std::wstring good = folder + L"\\good.xlsb";
    std::wstring error;
    ASSERT_TRUE(sheet::WriteXlsb(book, good, error)) << Narrow(error);
    const std::string whole = FileBytes(good);

    const std::string sheetPart = "xl/worksheets/sheet1.bin";
    // Each case pairs package bytes with text the refusal must contain: half the zip, a content
    // type that no longer names a binary workbook, a sheet part 3 bytes short, a shared-strings
    // part replaced by one fixed record, a shared-strings part whose bytes 3 to 10 are set to
    // 0x7F, a workbook part 2 bytes short, and repeated column widths.
    const std::vector<std::pair<std::string, std::wstring>> cases = {
        {whole.substr(0, whole.size() / 2), L"zip"},
        {WithPart(whole, "[Content_Types].xml",
                  [](std::string xml) {
                      // The replacement relies on the written content types holding this exact
                      // main type.
                      const std::string binary = "application/vnd.ms-excel.sheet.binary.macroEnabled.main";
                      return xml.replace(xml.find(binary), binary.size(), "application/xml");
                  }),
         L"not a binary workbook"},
        {WithPart(whole, sheetPart, [](std::string part) { return part.substr(0, part.size() - 3); }),
         L"sheet Sheet1"},
        {WithPart(whole, "xl/sharedStrings.bin",
                  [](std::string) { return std::string("\x9f\x01\x08", 3) + std::string(8, '\0'); }),
         L"records of sheet Sheet1 are damaged"},
        {WithPart(whole, "xl/sharedStrings.bin",
                  [](std::string part) { return part.substr(0, 3) + std::string(8, '\x7f') + part.substr(11); }),
         L"claims more strings"},
        {WithPart(whole, "xl/workbook.bin", [](std::string part) { return part.substr(0, part.size() - 2); }),
         L"workbook part"},
        {WithPart(whole, sheetPart,
                  [](std::string part) {
                      // Widths for every column, again and again, after the sheet's first record.
                      sheet::xlsb::RecordWriter widths;
                      const std::string everyColumn("\x00\x00\x00\x00\xff\x3f\x00\x00\x00\x10\x00\x00"
                                                    "\x00\x00\x00\x00\x02\x00", 18);
                      for (int i = 0; i < 17; ++i) widths.Add(0x3C, everyColumn);
                      return part.insert(3, widths.Bytes());
                  }),
         L"column widths more often"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::wstring path = folder + L"\\damaged" + std::to_wstring(i) + L".xlsb";
        PutFileBytes(path, cases[i].first);
        sheet::Workbook read;
        // A path set before the read shows whether a refused read changed the target book at all.
        read.path = L"untouched";
        // Cleared so that the search below sees only this case's message.
        error.clear();
        EXPECT_FALSE(sheet::ReadXlsb(path, read, error)) << i;
        EXPECT_NE(error.find(cases[i].second), std::wstring::npos) << i << ": " << Narrow(error);
        EXPECT_EQ(read.path, L"untouched") << i;
    }
}

TEST(XlsbBooks, FontColoursOfTheThemeAndThePaletteResolveToTheirRgb) {
    // Fonts as another writer stores them: a theme colour darkened by half,
    // a palette entry, and an automatic colour; one cell format each.
    auto font = [](uint8_t colorType, uint8_t index, int16_t tint) {
        std::string data("\xdc\x00\x00\x00\xbc\x02\x00\x00\x00\x02\x01\x00", 12);  // 11 pt, bold
        // The colour type sits one bit up in its byte, so type 3 is stored as 6.
        data += static_cast<char>(colorType << 1);
        data += static_cast<char>(index);
        // The tint is stored low byte first, so -16384 gives the bytes 0x00 and then 0xC0.
        data += static_cast<char>(tint & 0xFF);
        data += static_cast<char>(tint >> 8 & 0xFF);
        data += std::string(4, '\0');
        data += '\x02';  // a minor theme font
        sheet::xlsb::AppendWideString(data, L"Calibri");
        return data;
    };
    sheet::xlsb::RecordWriter part;
    part.Add(0x2B, font(3, 4, -16384));  // accent1, tint -0.5
    part.Add(0x2B, font(1, 10, 0));      // palette red
    part.Add(0x2B, font(0, 0, 0));       // automatic
    part.Add(0x0269, std::string(4, '\0'));
    for (uint16_t index = 0; index < 3; ++index) {
        // Byte 4 of each format holds 0, 1 or 2, which ties the three formats to the three fonts
        // in order, so formatOfXf[i] carries font i's colour.
        std::string xf(16, '\0');
        xf[4] = static_cast<char>(index);
        part.Add(0x2F, xf);
    }
    part.Add(0x026A);

    sheet::Workbook book;
    // Cleared so that the table holds only what ReadStylesPart adds from this part.
    book.formats.clear();
    std::vector<uint32_t> formatOfXf;
    std::wstring error;
    // Index 4 of this list, 0x4F81BD, is the colour that the first font's theme index picks before
    // its tint is applied.
    const std::vector<uint32_t> theme = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD};
    ASSERT_TRUE(sheet::xlsb::ReadStylesPart(part.Bytes(), theme, book, formatOfXf, error)) << Narrow(error);
    ASSERT_EQ(formatOfXf.size(), 3u);
    EXPECT_EQ(book.formats[formatOfXf[0]].color, 0x614025);  // 4F81BD at half its lightness: 254061, as BGR
    EXPECT_TRUE(book.formats[formatOfXf[0]].bold);
    // Palette entry 10 comes back as red, with red in the low byte of this BGR-ordered value.
    EXPECT_EQ(book.formats[formatOfXf[1]].color, 0x0000FF);
    EXPECT_EQ(book.formats[formatOfXf[2]].color, 0);
}

TEST(XlsbBooks, BooksBeyondWhatAFileHoldsAreRefusedAndTheTargetKept) {
    // Both workbook writers: a refused save says why, leaves the file that
    // was there and no half-written file beside it.
    const std::wstring folder = testsupport::ScratchDir(L"workbook-limits");
    // Four workbooks that no file can hold: a 32-character sheet name, a text one character over
    // the limit, 64001 cell formats, and no visible sheet. Each case starts from a fresh new
    // workbook.
    const std::vector<std::pair<std::function<void(sheet::Workbook&)>, std::wstring>> cases = {
        {[](sheet::Workbook& book) { book.sheets[0]->name = std::wstring(32, L'n'); }, L"1 to 31 characters"},
        {[](sheet::Workbook& book) {
             book.sheets[0]->cells[{2, 3}].value = Value::Str(std::wstring(sheet::kMaxCellTextLength + 1, L'x'));
         },
         L"Sheet1!C2 holds a text longer than 32767"},
        {[](sheet::Workbook& book) { book.formats.resize(64001); },
         L"cell formats, more than the 64000"},
        {[](sheet::Workbook& book) { book.sheets[0]->visible = false; }, L"at least one visible sheet"},
    };
    using Writer = std::function<bool(const sheet::Workbook&, const std::wstring&, std::wstring&)>;
    // The legacy writer is wrapped to fix its version at Biff8, so that both writers fit one
    // signature.
    const std::vector<std::pair<std::wstring, Writer>> writers = {
        {L"book.xlsb", sheet::WriteXlsb},
        {L"book.xls", [](const sheet::Workbook& book, const std::wstring& path, std::wstring& error) {
             return sheet::WriteXls(book, path, sheet::xls::BiffVersion::Biff8, error);
         }}};
    for (const auto& [name, write] : writers) {
        const std::wstring path = folder + L"\\" + name;
        sheet::Workbook good = sheet::MakeNewWorkbook();
        good.sheets[0]->cells[{1, 1}].value = Value::Str(L"kept");
        std::wstring error;
        ASSERT_TRUE(write(good, path, error)) << Narrow(error);
        // These are the good file's bytes before any refused save, and every case must leave them
        // as they are.
        const std::string before = FileBytes(path);
        for (const auto& [change, reason] : cases) {
            sheet::Workbook book = sheet::MakeNewWorkbook();
            change(book);
            error.clear();
            EXPECT_FALSE(write(book, path, error)) << Narrow(name);
            EXPECT_NE(error.find(reason), std::wstring::npos) << Narrow(name) << ": " << Narrow(error);
            EXPECT_EQ(FileBytes(path), before) << Narrow(name);
        }
    }
    // The folder must hold exactly one file per writer, book.xlsb and book.xls, so no refused save
    // left another file beside its target.
    const std::filesystem::directory_iterator files{std::filesystem::path(folder)};
    EXPECT_EQ(static_cast<size_t>(std::distance(begin(files), end(files))), writers.size());
}

TEST(XlsbBooks, StylesOfManyCellFormatsReadInOnePassAndTooManyAreRefused) {
    const std::wstring folder = testsupport::ScratchDir(L"xlsb-many-formats");
    sheet::Workbook book = sheet::MakeNewWorkbook();
    book.sheets.front()->cells[{1, 1}].value = Value::Num(1);
    const std::wstring good = folder + L"\\good.xlsb";
    std::wstring error;
    ASSERT_TRUE(sheet::WriteXlsb(book, good, error)) << Narrow(error);
    // Cell formats that differ in indent, rotation and alignment, appended
    // to the styles part: `count` of them, 23,168 different ones.
    auto withFormats = [&](size_t count) {
        // Each call starts again from the good file's bytes and appends a whole cell-format list
        // after the existing styles records.
        return WithPart(FileBytes(good), "xl/styles.bin", [&](std::string part) {
            sheet::xlsb::RecordWriter xfs;
            xfs.Add(sheet::xlsb::brt::kBeginCellXfs);
            for (size_t i = 0; i < count; ++i) {
                std::string xf(16, '\0');
                // Bytes 10, 11 and 12 run through 181, 16 and 8 values, giving 181 × 16 × 8 =
                // 23,168 combinations before they repeat; for i = 3000 they are 104, 0 and 1.
                xf[10] = static_cast<char>(i % 181);
                xf[11] = static_cast<char>(i / 181 % 16);
                xf[12] = static_cast<char>(i / (181 * 16) % 8);
                xfs.Add(sheet::xlsb::brt::kXf, xf);
            }
            xfs.Add(sheet::xlsb::brt::kEndCellXfs);
            return part + xfs.Bytes();
        });
    };
    const std::wstring many = folder + L"\\many.xlsb";
    // This holds 200,000 formats, most of them repeats, and the table read back has one entry per
    // distinct format.
    PutFileBytes(many, withFormats(200000));
    sheet::Workbook read;
    ASSERT_TRUE(sheet::ReadXlsb(many, read, error)) << Narrow(error);
    // The 23,168 distinct formats plus the one the written file already had give 23,169.
    EXPECT_EQ(read.formats.size(), 181u * 16 * 8 + 1);  // and the written file's own

    // (1 << 18) + 1 = 262,145 formats, one more than 2^18, is refused, while the 200,000 above
    // were accepted.
    PutFileBytes(many, withFormats((1u << 18) + 1));
    EXPECT_FALSE(sheet::ReadXlsb(many, read, error));
    EXPECT_NE(error.find(L"more cell formats"), std::wstring::npos) << Narrow(error);
}

TEST(XlsbBooks, NumbersThatAreNotFiniteAreRefusedInBothWorkbookFormats) {
    const std::wstring folder = testsupport::ScratchDir(L"not-finite");
    sheet::Workbook book = sheet::MakeNewWorkbook();
    book.sheets.front()->cells[{1, 1}].value = Value::Num(1.5);
    const std::string oneAndAHalf("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8);
    const std::string infinity("\x00\x00\x00\x00\x00\x00\xf0\x7f", 8);
    // withInfinity swaps the first occurrence of the oneAndAHalf bytes for the infinity bytes;
    // when there is none, the EXPECT fails and the bytes are returned unchanged.
    auto withInfinity = [&](std::string bytes) {
        const size_t at = bytes.find(oneAndAHalf);
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? bytes : bytes.replace(at, 8, infinity);
    };
    std::wstring error;
    const std::wstring binary = folder + L"\\book.xlsb", legacy = folder + L"\\book.xls";
    ASSERT_TRUE(sheet::WriteXlsb(book, binary, error)) << Narrow(error);
    ASSERT_TRUE(sheet::WriteXls(book, legacy, sheet::xls::BiffVersion::Biff8, error)) << Narrow(error);
    // The binary file is changed inside its sheet part through WithPart, while the legacy file is
    // searched as a whole, where find has to locate the number's bytes in the compound file as
    // stored.
    PutFileBytes(binary, WithPart(FileBytes(binary), "xl/worksheets/sheet1.bin", withInfinity));
    PutFileBytes(legacy, withInfinity(FileBytes(legacy)));
    sheet::Workbook read;
    EXPECT_FALSE(sheet::ReadXlsb(binary, read, error));
    EXPECT_NE(error.find(L"not finite"), std::wstring::npos) << Narrow(error);
    // Cleared so the second check sees only the legacy reader's message; read is reused for both
    // reads.
    error.clear();
    EXPECT_FALSE(sheet::ReadXls(legacy, read, error));
    EXPECT_NE(error.find(L"not finite"), std::wstring::npos) << Narrow(error);
}
