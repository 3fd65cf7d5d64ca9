// Writing sheets as CSV, text, web page and web archive, and reading the
// results back.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <regex>

#include "formats/text/GeneralFormat.h"
#include "formats/text/TextExport.h"
#include "formats/text/TextImport.h"
#include "sheetserver/text/TextTestFiles.h"
#include "support/TestPaths.h"

using namespace sheet;
using namespace sheet::text;
using namespace texttest;

namespace {

// Appends a sheet and returns a reference to it. Each sheet has its own heap allocation, so the
// reference stays valid as more sheets are added.
Sheet& AddSheet(Workbook& book, const std::wstring& name,
                Sheet::Kind kind = Sheet::Kind::Worksheet) {
    book.sheets.push_back(std::make_unique<Sheet>());
    book.sheets.back()->name = name;
    book.sheets.back()->kind = kind;
    return *book.sheets.back();
}

// Sets the cell at a row and column counted from 1 and replaces any earlier cell there. Put(sheet,
// 2, 2, ...) lands in B2, which the CSV test expects as the second field of the second line.
void Put(Sheet& sheet, int32_t row, int32_t col, Value value, std::wstring formula = {}) {
    sheet.cells[{row, col}] = Cell{std::move(value), std::move(formula), 0};
}

// SetUp gives each test its own scratch folder, and every file name the helpers take is resolved
// inside it.
class TextExport : public testing::Test {
protected:
    void SetUp() override { folder_ = testsupport::ScratchDir(L"sheet_text_export"); }

    // Writes one sheet and returns the file's raw bytes, so tests compare exact encodings and line
    // endings. A failed write is reported with its error text, but the file is still read.
    std::string Written(const Workbook& book, size_t sheet, TextFormat format,
                        const std::wstring& name) {
        std::wstring error;
        EXPECT_TRUE(WriteText(book, sheet, format, Path(name), error)) << Utf8(error);
        return ReadBytes(Path(name));
    }

    // Reads a written file back through the importer, splitting .csv at commas and anything else
    // at tabs. The origin chooses the code page for bytes that are not Unicode.
    const Sheet& ReadBack(const std::wstring& name, int32_t origin = kOriginWindows) {
        TextImportOptions options;
        options.origin = origin;
        options.comma = name.ends_with(L".csv");
        options.tab = !options.comma;
        std::wstring error;
        EXPECT_TRUE(OpenText(Path(name), options, readBack_, error)) << Utf8(error);
        return *readBack_.sheets.at(0);
    }

    std::wstring Path(const std::wstring& name) const { return folder_ + L"\\" + name; }

    std::wstring folder_;
    Workbook readBack_;
};

// Tags balance and every "&" starts a character reference.
::testing::AssertionResult IsWellFormed(const std::string& page) {
    std::vector<std::string> open;
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '&') {
            // A reference must match within the eight characters starting at the ampersand:
            // "&amp;" passes, while "& x" fails.
            static const std::regex reference("^&(amp|lt|gt|quot|#[0-9]+);");
            if (!std::regex_search(page.substr(i, 8), reference))
                return ::testing::AssertionFailure() << "bare & at " << i;
        }
        if (page[i] != '<') continue;
        const size_t end = page.find('>', i);
        if (end == std::string::npos) return ::testing::AssertionFailure() << "unclosed tag";
        const std::string tag = page.substr(i + 1, end - i - 1);
        i = end;
        // Comments, declarations and self-closing tags such as <br /> open nothing, so they are
        // not pushed.
        if (tag.starts_with("!") || tag.ends_with("/")) continue;
        // The name runs up to the first space and drops a leading slash: "td class=\"number\""
        // gives "td", and "/td" gives "td". With no space, find returns npos and substr takes the
        // rest of the tag.
        const std::string name = tag.substr(tag[0] == '/', tag.find(' ') - (tag[0] == '/'));
        if (tag[0] != '/') {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return ::testing::AssertionFailure() << "</" << name << "> does not close a tag";
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> left open";
    return ::testing::AssertionSuccess();
}

// Undoes the quoted-printable coding of the archive parts. An equals sign before CRLF is a soft
// line break and is dropped; any other equals sign takes the next two hex digits as one byte, so
// "=3D" gives "=".
std::string DecodeQuotedPrintable(const std::string& encoded) {
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '=') {
            out += encoded[i];
        } else if (encoded.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;
        } else {
            out += char(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

}  // namespace

TEST(GeneralFormat, NumbersShowWithFifteenSignificantDigits) {
    const struct {
        double number;
        const wchar_t* shown;
    } cases[] = {
        {0.125, L"0.125"},
        {-7, L"-7"},
        {100, L"100"},
        {1234.5678, L"1234.5678"},
        {1.0 / 3, L"0.333333333333333"},
        {-2.0 / 3, L"-0.666666666666667"},
        {0.1 + 0.2, L"0.3"},
        {123456789012345.0, L"123456789012345"},
        {999999999999999.9, L"1E+15"},
        {1e20, L"1E+20"},
        {1234567890123456789.0, L"1.23456789012346E+18"},
        {0.00001, L"0.00001"},
        {1.5e-7, L"1.5E-07"},
        {-1e-300, L"-1E-300"},
        {-0.0, L"0"},
    };
    // Each case checks one rounding or form rule: 1/3 keeps fifteen significant digits, 0.1 + 0.2
    // rounds back to 0.3, 999999999999999.9 rounds up to 1E+15, and negative zero shows as 0.
    for (const auto& c : cases) EXPECT_EQ(FormatGeneralNumber(c.number), c.shown) << c.number;
}

TEST_F(TextExport, CsvHoldsTheGridFromA1AndQuotesWhereNeeded) {
    Workbook book;
    Sheet& sheet = AddSheet(book, L"Data");
    Put(sheet, 2, 2, Value::Str(L"plain"));
    Put(sheet, 2, 3, Value::Str(L"a,b"));
    Put(sheet, 2, 4, Value::Str(L"say \"hi\""));
    Put(sheet, 2, 5, Value::Str(L"two\nlines"));
    Put(sheet, 3, 3, Value::Num(0.125));
    Put(sheet, 3, 4, Value::Bool(true));
    Put(sheet, 3, 5, Value::Num(-7), L"C3*-56");
    Put(sheet, 4, 2, Value::Err(L"#DIV/0!"));
    Put(sheet, 4, 3, Value::Str(L"  spaced  "));

    // The grid starts at A1 even though the first cell is B2, so row 1 is all empty fields, and
    // every row is as wide as the widest used column, E. Fields with a comma, quote or line break
    // are quoted with inner quotes doubled, spaces alone are not quoted, and the formula cell is
    // written as its value.
    EXPECT_EQ(Written(book, 0, TextFormat::Csv, L"out.csv"),
              ",,,,\r\n"
              ",plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n"
              ",,0.125,TRUE,-7\r\n"
              ",#DIV/0!,  spaced  ,,\r\n");

    const Sheet& back = ReadBack(L"out.csv");
    // The listed cells read back equal to what was written, including the quoted line break and
    // the formula cell's value.
    for (CellRef ref : {CellRef{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5}, {4, 3}})
        EXPECT_EQ(ValueAt(back, ref.row, ref.col), sheet.Find(ref)->value)
            << ref.row << "," << ref.col;

    // Tab-separated text quotes tabs, not commas.
    Put(sheet, 4, 3, Value::Str(L"tab\there, comma"));
    const std::string text = Written(book, 0, TextFormat::TextWindows, L"out.txt");
    // In tab-separated text the field holding a tab is quoted, while a,b in C2 now needs no
    // quotes.
    EXPECT_NE(text.find("\t#DIV/0!\t\"tab\there, comma\"\t\t\r\n"), std::string::npos);
    EXPECT_NE(text.find("\tplain\ta,b\t"), std::string::npos);
}

TEST_F(TextExport, CodePagesOfTheTextFormats) {
    Workbook book;
    Sheet& sheet = AddSheet(book, L"Chars");
    Put(sheet, 1, 1, Value::Str(L"\u20AC \u00E9 \u0101 \u4E2D \U0001F600"));

    // ANSI (1252 here): no look-alikes for what it cannot hold.
    EXPECT_EQ(Written(book, 0, TextFormat::CsvWindows, L"ansi.csv"), "\x80 \xE9 ? ? ??\r\n");
    // Plain Csv writes the same bytes as CsvWindows. The first two characters become single bytes,
    // and each character the code page lacks becomes one question mark per UTF-16 unit, so the
    // emoji gives two.
    EXPECT_EQ(Written(book, 0, TextFormat::Csv, L"ansi.csv"), "\x80 \xE9 ? ? ??\r\n");

    // The MS-DOS formats use the OEM code page and read back with that origin.
    for (TextFormat dos : {TextFormat::TextMsDos, TextFormat::CsvMsDos}) {
        const std::wstring name = dos == TextFormat::CsvMsDos ? L"dos.csv" : L"dos.txt";
        const std::string bytes = Written(book, 0, dos, name);
        // The byte that the ANSI file used for é must be absent, which shows the OEM page was
        // used.
        EXPECT_EQ(bytes.find('\xE9'), std::string::npos);
        // Only the slice " é " after the first character is compared, so the other characters need
        // not survive the OEM page.
        EXPECT_EQ(ValueAt(ReadBack(name, kOriginMsDos), 1, 1).text.substr(1, 3), L" \u00E9 ");
    }

    // Unicode text keeps everything.
    Put(sheet, 1, 2, Value::Str(L"tab\tinside"));
    Put(sheet, 2, 1, Value::Num(1.5));
    const std::string unicode = Written(book, 0, TextFormat::UnicodeText, L"uni.txt");
    EXPECT_EQ(unicode.substr(0, 4), std::string("\xFF\xFE\xAC\x20", 4));
    const Sheet& back = ReadBack(L"uni.txt");
    EXPECT_EQ(ValueAt(back, 1, 1), sheet.Find({1, 1})->value);
    EXPECT_EQ(ValueAt(back, 1, 2), Value::Str(L"tab\tinside"));
    EXPECT_EQ(ValueAt(back, 2, 1), Value::Num(1.5));
}

TEST_F(TextExport, WebPageIsWellFormedAndEscaped) {
    Workbook book;
    Sheet& sheet = AddSheet(book, L"<R&D's>");
    Put(sheet, 1, 1, Value::Str(L"<b>bold</b> & \"q\""));
    Put(sheet, 1, 3, Value::Str(L"line one\r\nline two\x01"));
    Put(sheet, 2, 2, Value::Num(-7));
    Put(sheet, 2, 3, Value::Str(L"Z\u00FCrich"));

    // The sheet name, markup and quote characters are escaped. The CRLF inside a cell becomes <br
    // />, the control character is replaced rather than written raw, and numbers get the number
    // class.
    const std::string page = Written(book, 0, TextFormat::Html, L"page.htm");
    EXPECT_TRUE(IsWellFormed(page));
    EXPECT_NE(page.find("<meta charset=\"utf-8\" />"), std::string::npos);
    EXPECT_NE(page.find("<title>&lt;R&amp;D&#39;s&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>&lt;b&gt;bold&lt;/b&gt; &amp; &quot;q&quot;</td><td></td>"
                        "<td>line one<br />line two\xEF\xBF\xBD</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"number\">-7</td><td>Z\xC3\xBCrich</td>"), std::string::npos);
    // The cell's <b> must appear only in escaped form.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(TextExport, WebArchiveHoldsAPagePerWorksheet) {
    Workbook book;
    Put(AddSheet(book, L"Data"), 1, 1, Value::Str(std::wstring(100, L'x') + L" Z\u00FCrich = 1"));
    AddSheet(book, L"Chart", Sheet::Kind::ChartSheet);
    Put(AddSheet(book, L"Notes"), 2, 2, Value::Str(L"----=_NextPart_WorkbookArchive"));

    // Passing the chart sheet's index still gives pages for both worksheets.
    const std::string archive = Written(book, 1, TextFormat::WebArchive, L"book.mht");
    std::smatch boundary;
    ASSERT_TRUE(std::regex_search(archive, boundary, std::regex("boundary=\"([^\"]+)\"")));
    // Parts are separated by CRLF, two dashes and the boundary, which is read from the header
    // rather than assumed. The Notes cell holds text that looks like a boundary, and it must
    // survive inside its page.
    const std::string delimiter = "\r\n--" + boundary[1].str();

    std::vector<std::string> pages;
    size_t at = archive.find(delimiter);
    // A delimiter followed by two more dashes closes the archive, so the loop collects each part
    // between the first delimiter and that closing one.
    while (at != std::string::npos && archive.compare(at + delimiter.size(), 2, "--") != 0) {
        // Each part's body starts after the blank line that ends its headers.
        const size_t body = archive.find("\r\n\r\n", at) + 4;
        const size_t next = archive.find(delimiter, body);
        ASSERT_NE(next, std::string::npos);
        const std::string encoded = archive.substr(body, next - body);
        // Every encoded line must fit in 76 characters; the 100 x's force at least one soft line
        // break.
        for (size_t line = 0; line < encoded.size();) {
            const size_t end = std::min(encoded.find("\r\n", line), encoded.size());
            EXPECT_LE(end - line, 76u);
            line = end + 2;
        }
        pages.push_back(DecodeQuotedPrintable(encoded));
        at = next;
    }
    ASSERT_EQ(pages.size(), 2u);  // the chart sheet has no page
    // The first page decodes to the long text unbroken, so the soft breaks were removed and the
    // literal "=" was encoded rather than left bare.
    EXPECT_NE(pages[0].find(std::string(100, 'x') + " Z\xC3\xBCrich = 1"), std::string::npos);
    EXPECT_NE(pages[1].find("<td>----=_NextPart_WorkbookArchive</td>"), std::string::npos);
    for (const std::string& page : pages) {
        EXPECT_TRUE(IsWellFormed(page));
        // Each page links to Notes as sheet002.htm, so the pages are numbered over the worksheets
        // only and the chart sheet is passed over.
        EXPECT_NE(page.find("<a href=\"sheet002.htm\">Notes</a>"), std::string::npos);
    }
}

TEST_F(TextExport, FailedWritesLeaveTheTargetAlone) {
    Workbook book;
    Put(AddSheet(book, L"Data"), 1, 1, Value::Str(L"new"));
    AddSheet(book, L"Chart", Sheet::Kind::ChartSheet);
    std::wstring error;

    // A missing folder makes the write fail, and the message names the target path.
    EXPECT_FALSE(WriteText(book, 0, TextFormat::Csv, Path(L"no such folder\\out.csv"), error));
    EXPECT_NE(error.find(L"no such folder\\out.csv"), std::wstring::npos) << Utf8(error);

    const std::wstring target = Path(L"kept.csv");
    WriteBytes(target, "old");
    error.clear();
    // A chart sheet and an index past the last sheet both fail without touching kept.csv.
    EXPECT_FALSE(WriteText(book, 1, TextFormat::Csv, target, error));  // a chart sheet
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteText(book, 5, TextFormat::Csv, target, error));

    // A read-only target fails too; the attribute is cleared afterwards so the final write can
    // succeed.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(WriteText(book, 0, TextFormat::Csv, target, error));
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    // None of the failed writes changed the old content.
    EXPECT_EQ(ReadBytes(target), "old");

    EXPECT_TRUE(WriteText(book, 0, TextFormat::Csv, target, error)) << Utf8(error);
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    // The successful write replaces the file and leaves nothing else beside it.
    EXPECT_EQ(FolderContents(folder_), std::vector<std::wstring>{L"kept.csv"});  // no temporaries
}
