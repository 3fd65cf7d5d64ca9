// Importing text files the tests write themselves: encodings, line endings,
// the delimited and fixed-width rules, typing, and damaged input.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/text/GeneralFormat.h"
#include "formats/text/TextImport.h"
#include "sheetserver/text/TextTestFiles.h"
#include "support/TestPaths.h"

using namespace sheet;
using namespace sheet::text;
using namespace texttest;

namespace {

class TextImport : public testing::Test {
protected:
    void SetUp() override { folder_ = testsupport::ScratchDir(L"sheet_text_import"); }

    std::wstring Write(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = folder_ + L"\\" + name;
        WriteBytes(path, bytes);
        return path;
    }

    // Imports the bytes as `name`; the sheet stays valid until the next call.
    const Sheet& Import(const std::wstring& name, const std::string& bytes,
                        const TextImportOptions& options) {
        std::wstring error;
        book_ = {};
        EXPECT_TRUE(OpenText(Write(name, bytes), options, book_, error)) << Utf8(error);
        // If the import fails and leaves no sheet, an empty one is added so the returned reference
        // is still valid; the failure then shows only through the EXPECT above.
        if (book_.sheets.empty()) book_.sheets.push_back(std::make_unique<Sheet>());
        return *book_.sheets[0];
    }

    static TextImportOptions Comma() {
        TextImportOptions options;
        options.comma = true;
        return options;
    }

    std::wstring folder_;
    Workbook book_;
};

TEST_F(TextImport, EncodingsAndLineEndingsGiveTheSameCells) {
    // Every file holds the same two rows; the second field of row 2 types as the number 2, and the
    // other fields stay text.
    const std::wstring text = L"Caf\u00E9,\u20AC 5\n\u4E2D,2\n";
    const std::string utf8 = Utf8(text);
    std::string utf16le = "\xFF\xFE";
    std::string utf16be = "\xFE\xFF";
    // On Windows each wchar_t is one UTF-16 unit, and it is split into low and high bytes in the
    // order each file needs.
    for (wchar_t c : text) {
        utf16le += {char(c & 0xFF), char(c >> 8)};
        utf16be += {char(c >> 8), char(c & 0xFF)};
    }
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"UTF-8", utf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 LE", utf16le},
        {"UTF-16 BE", utf16be},
        {"CR LF", Utf8(L"Caf\u00E9,\u20AC 5\r\n\u4E2D,2\r\n")},
        {"CR", Utf8(L"Caf\u00E9,\u20AC 5\r\u4E2D,2")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const Sheet& sheet = Import(L"enc.txt", file.bytes, Comma());
        EXPECT_EQ(ValueAt(sheet, 1, 1), Value::Str(L"Caf\u00E9"));
        EXPECT_EQ(ValueAt(sheet, 1, 2), Value::Str(L"\u20AC 5"));
        EXPECT_EQ(ValueAt(sheet, 2, 1), Value::Str(L"\u4E2D"));
        EXPECT_EQ(ValueAt(sheet, 2, 2), Value::Num(2));
        // Exactly four cells: the trailing line break adds no row, and the CR-only file without a
        // final break loses nothing.
        EXPECT_EQ(sheet.cells.size(), 4u);
    }
    // Bytes that are not UTF-8 are read in the ANSI code page (1252 here),
    // or in the OEM code page (437 here) for the MS-DOS origin.
    EXPECT_EQ(ValueAt(Import(L"ansi.txt", "Caf\xE9,\x80", Comma()), 1, 2), Value::Str(L"\u20AC"));
    TextImportOptions unicode = Comma();
    // This origin makes the importer read the bytes as UTF-16 LE even after the byte order mark
    // has been stripped.
    unicode.origin = 1200;
    EXPECT_EQ(ValueAt(Import(L"le.txt", utf16le.substr(2), unicode), 2, 1), Value::Str(L"\u4E2D"));
    TextImportOptions dos = Comma();
    dos.origin = kOriginMsDos;
    // Under the MS-DOS origin the byte is read in the OEM code page and gives é.
    EXPECT_EQ(ValueAt(Import(L"oem.txt", "Caf\x82", dos), 1, 1), Value::Str(L"Caf\u00E9"));
}

TEST_F(TextImport, GeneralTypingOfFields) {
    const Sheet& sheet = Import(L"types.csv",
                                "12,-3,+0.5,1e3,.25, 7 ,007,TRUE,false,-0\n"
                                "1 000,inf,nan,0x10,1e999,2024-01-15,12%,   ,1.2.3,--1\n",
                                Comma());
    // Every field in row 1 becomes a number or a boolean. Signs, a leading dot, an exponent,
    // surrounding spaces and leading zeros are accepted, and TRUE and FALSE match in any case.
    const Value numbers[] = {Value::Num(12),     Value::Num(-3), Value::Num(0.5), Value::Num(1000),
                             Value::Num(0.25),   Value::Num(7),  Value::Num(7),   Value::Bool(true),
                             Value::Bool(false), Value::Num(0)};
    // Every field in row 2 stays text: grouped digits, inf, nan, hex, an overflowing exponent,
    // dates, percentages and malformed numbers are not typed, and a field of spaces is kept as it
    // is.
    const wchar_t* texts[] = {L"1 000",      L"inf", L"nan", L"0x10",  L"1e999",
                              L"2024-01-15", L"12%", L"   ", L"1.2.3", L"--1"};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(ValueAt(sheet, 1, c + 1), numbers[c]) << "column " << c + 1;
        EXPECT_EQ(ValueAt(sheet, 2, c + 1), Value::Str(texts[c])) << "column " << c + 1;
    }
    // -0 imports as positive zero.
    EXPECT_FALSE(std::signbit(ValueAt(sheet, 1, 10).number));
}

TEST_F(TextImport, QualifiedFields) {
    const Sheet& sheet = Import(L"q.csv",
                                "\"a,b\",\"say \"\"hi\"\"\",\"x\"y,mid\"dle\r\n"
                                "\"two\r\nlines\",,last,\r\n"
                                "\r\n"
                                "\"open to the end,\nstill open",
                                Comma());
    // Text after a closing quote is joined on, so "x"y gives xy, and a quote inside an unquoted
    // field is literal.
    EXPECT_EQ(ValueAt(sheet, 1, 1), Value::Str(L"a,b"));
    EXPECT_EQ(ValueAt(sheet, 1, 2), Value::Str(L"say \"hi\""));
    EXPECT_EQ(ValueAt(sheet, 1, 3), Value::Str(L"xy"));
    EXPECT_EQ(ValueAt(sheet, 1, 4), Value::Str(L"mid\"dle"));
    // The CRLF inside the quoted field becomes a single \n.
    EXPECT_EQ(ValueAt(sheet, 2, 1), Value::Str(L"two\nlines"));
    EXPECT_EQ(ValueAt(sheet, 2, 3), Value::Str(L"last"));
    // An unclosed quote runs to the end of the file and takes the comma and the line break into
    // the field.
    EXPECT_EQ(ValueAt(sheet, 4, 1), Value::Str(L"open to the end,\nstill open"));
    // Row 1 has four cells, row 2 two, row 3 none and row 4 one, which makes 7.
    EXPECT_EQ(sheet.cells.size(), 7u);  // the blank line stays a blank row

    TextImportOptions single = Comma();
    single.qualifier = TextQualifier::SingleQuote;
    // Once single quotes are chosen, a double quote is ordinary text.
    EXPECT_EQ(ValueAt(Import(L"s.txt", "'a,b',\"c", single), 1, 1), Value::Str(L"a,b"));
    EXPECT_EQ(ValueAt(Import(L"s.txt", "'a,b',\"c", single), 1, 2), Value::Str(L"\"c"));
    TextImportOptions none = Comma();
    none.qualifier = TextQualifier::None;
    // With no qualifier the quotes stay in the text and the comma splits it into "a and b".
    EXPECT_EQ(ValueAt(Import(L"n.txt", "\"a,b\"", none), 1, 2), Value::Str(L"b\""));
}

TEST_F(TextImport, DelimiterChoices) {
    TextImportOptions options;
    options.space = true;
    options.semicolon = true;
    options.consecutiveDelimiter = true;
    options.startRow = 2;
    // startRow 2 skips the first line. Consecutive delimiters merge, so the two spaces and ";;"
    // each split once, and the tab, which was not chosen, stays in the field.
    const Sheet& sheet = Import(L"d.txt", "skipped;line\nA  B;;C\tD\n", options);
    EXPECT_EQ(ValueAt(sheet, 1, 1), Value::Str(L"A"));
    EXPECT_EQ(ValueAt(sheet, 1, 2), Value::Str(L"B"));
    EXPECT_EQ(ValueAt(sheet, 1, 3), Value::Str(L"C\tD"));
    EXPECT_EQ(sheet.cells.size(), 3u);

    // With no delimiter chosen a .csv file still splits at commas; another
    // file keeps each line whole.
    EXPECT_EQ(ValueAt(Import(L"x.csv", "a,b", {}), 1, 2), Value::Str(L"b"));
    EXPECT_EQ(ValueAt(Import(L"x.txt", "a,b", {}), 1, 1), Value::Str(L"a,b"));
}

TEST_F(TextImport, PlainOpenSplitsCsvAtCommasAndOtherTextAtTabs) {
    Workbook book;
    std::wstring error;
    // The .csv file splits at commas with quotes honoured, so the tab stays inside b\tc. The .prn
    // file splits at the tab instead and cuts the quoted field.
    ASSERT_TRUE(OpenTextFile(Write(L"plain.csv", "a,\"b\tc\""), book, error));
    EXPECT_EQ(ValueAt(*book.sheets[0], 1, 2), Value::Str(L"b\tc"));
    ASSERT_TRUE(OpenTextFile(Write(L"plain.prn", "a,\"b\tc\""), book, error));
    EXPECT_EQ(ValueAt(*book.sheets[0], 1, 1), Value::Str(L"a,\"b"));
}

TEST_F(TextImport, FixedWidthColumns) {
    // The layout "3;-2;5;1": three characters, two skipped, five, one, rest.
    TextImportOptions options;
    options.layout = TextLayout::FixedWidth;
    // The columns are listed out of order and used by start position: 0 (Text) fills column 1, 3
    // is skipped, 5 fills column 2, 10 column 3, and 11 takes the rest of the line in column 4.
    options.columns = {{10, ColumnType::General},
                       {0, ColumnType::Text},
                       {3, ColumnType::Skip},
                       {5, ColumnType::General},
                       {11, ColumnType::General}};
    const Sheet& sheet = Import(L"f.txt",
                                "001  AliceFParis office\r\n"
                                "002xxBob  M\r\n"
                                "0\xF0\x9F\x98\x80\x33  12.50Y  rest \r\n",
                                options);
    EXPECT_EQ(ValueAt(sheet, 1, 1), Value::Str(L"001"));  // a Text column keeps the zeros
    // The Text column also gives its cell the text number format.
    EXPECT_EQ(book_.formats.at(sheet.Find({1, 1})->format).numberFormat, L"@");
    EXPECT_EQ(ValueAt(sheet, 1, 2), Value::Str(L"Alice"));
    EXPECT_EQ(ValueAt(sheet, 1, 3), Value::Str(L"F"));
    EXPECT_EQ(ValueAt(sheet, 1, 4), Value::Str(L"Paris office"));
    EXPECT_EQ(ValueAt(sheet, 2, 2), Value::Str(L"Bob"));  // padding dropped
    // Row 2 ends at M, so its last column has no cell.
    EXPECT_EQ(ValueAt(sheet, 2, 4), Value{});
    // Widths count characters: the emoji is one.
    EXPECT_EQ(ValueAt(sheet, 3, 1), Value::Str(L"0\U0001F6003"));
    // The five characters from position 5, "12.50", become the number 12.5 in the General column.
    EXPECT_EQ(ValueAt(sheet, 3, 2), Value::Num(12.5));
    // The last field keeps its leading spaces; only the trailing one is dropped.
    EXPECT_EQ(ValueAt(sheet, 3, 4), Value::Str(L"  rest"));
}

TEST_F(TextImport, SheetIsNamedAfterTheFile) {
    // Only the last extension is removed.
    EXPECT_EQ(Import(L"report.final.csv", "1", {}).name, L"report.final");
    // The brackets become underscores, and the name is cut to 31 characters.
    EXPECT_EQ(Import(L"[draft] a name that is far too long for a sheet.txt", "1", {}).name,
              L"_draft_ a name that is far too ");
    EXPECT_EQ(book_.kind, FileKind::Text);
    Import(L"u.txt",
           std::string("\xFF\xFE"
                       "1\0",
                       4),
           {});
    // A file that starts with the UTF-16 byte order mark is recorded as Unicode text.
    EXPECT_EQ(book_.kind, FileKind::UnicodeText);
}

TEST_F(TextImport, DamagedInputFailsWithAReason) {
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* reason;
    } files[] = {
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), L"not a text file"},
        {"cut UTF-16",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         L"not a text file"},
        {"NUL in UTF-16",
         std::string("\xFF\xFE"
                     "a\0\0\0",
                     6),
         L"not a text file"},
        {"huge line", std::string(300000, 'x'), L"longer than 32767"},
        {"too many fields", std::string(20000, ',') + "1", L"more than 16384 fields"},
    };
    // Each damaged file must fail with its reason: a binary header, UTF-16 cut mid-unit or holding
    // a NUL, a line longer than 32767 characters, or a line of 20001 fields.
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        Workbook book = MakeNewWorkbook();
        std::wstring error;
        EXPECT_FALSE(OpenTextFile(Write(L"damaged.csv", file.bytes), book, error));
        EXPECT_NE(error.find(file.reason), std::wstring::npos) << Utf8(error);
        EXPECT_EQ(book.sheets.at(0)->name, L"Sheet1");  // left as it was
    }
    Workbook book;
    std::wstring error;
    // A missing file fails, and the message names it.
    EXPECT_FALSE(OpenTextFile(folder_ + L"\\missing.csv", book, error));
    EXPECT_NE(error.find(L"missing.csv"), std::wstring::npos);
}

}  // namespace
