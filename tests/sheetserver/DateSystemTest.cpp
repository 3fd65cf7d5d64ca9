// Workbooks whose dates count from 1904: the date system survives a round
// trip through every workbook format the server writes, and shown values
// (on paper, in text files) turn serials into dates of the book's system.
#include "formats/text/DelimitedWriter.h"
#include "formats/xls/Xls.h"
#include "formats/xlsb/Xlsb.h"
#include "formats/xlsx/Xlsx.h"
#include "render/CellDisplay.h"
#include "sheetserver/FileBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using sheet::CellRef;
using sheet::Value;
using sheet::Workbook;
using sheet::render::DisplayCellText;
using sheettest::Narrow;

// One serial read under both systems, so each system's date for it is checked by the same cell.
constexpr double kSerial = 42000;  // 28 December 2018 from 1904, 27 December 2014 from 1900

// Builds a new workbook with the given date system and one cell, A1, holding kSerial. The cell
// stores the index that InternFormat returns for the date format, so every format writer must
// carry both the serial and its format.
Workbook DatedBook(bool date1904) {
    Workbook book = sheet::MakeNewWorkbook();
    book.date1904 = date1904;
    sheet::CellFormat dated;
    dated.numberFormat = L"yyyy-mm-dd";
    sheet::Cell& cell = book.sheets[0]->cells[CellRef{1, 1}];
    cell.value = Value::Num(kSerial);
    cell.format = book.InternFormat(dated);
    return book;
}

// Pairs a file extension with a writer and reader that share one signature, so the loop below can
// treat every format alike.
struct Format {
    const wchar_t* extension;
    std::function<bool(const Workbook&, const std::wstring&, std::wstring&)> write;
    std::function<bool(const std::wstring&, Workbook&, std::wstring&)> read;
};

}  // namespace

TEST(DateSystem, EveryWorkbookFormatKeepsTheSystemAndTheSerial) {
    const std::wstring folder = testsupport::ScratchDir(L"date-system");
    // Binds a BIFF version into a three-argument writer, so that version 8 and version 5 files can
    // both sit in the same list.
    auto xls = [](sheet::xls::BiffVersion version) {
        return [version](const Workbook& book, const std::wstring& path, std::wstring& error) {
            return sheet::WriteXls(book, path, version, error);
        };
    };
    const std::vector<Format> formats = {
        {L".xlsx", [](const Workbook& b, const std::wstring& p, std::wstring& e) { return sheet::WriteXlsx(b, p, e); },
         sheet::ReadXlsx},
        {L".xls", xls(sheet::xls::BiffVersion::Biff8), sheet::ReadXls},
        {L".95.xls", xls(sheet::xls::BiffVersion::Biff5), sheet::ReadXls},
        {L".xlsb", sheet::WriteXlsb, sheet::ReadXlsb},
    };
    for (const Format& format : formats) {
        // Each format is tried with both systems, so a reader that ignored the flag and kept one
        // default would fail one of the two cases.
        for (bool date1904 : {true, false}) {
            SCOPED_TRACE(Narrow(format.extension) + (date1904 ? " from 1904" : " from 1900"));
            // The file name differs by system as well as extension, so neither case reads a file
            // the other wrote.
            const std::wstring path = folder + L"\\book" + (date1904 ? L"1904" : L"1900") + format.extension;
            std::wstring error;
            ASSERT_TRUE(format.write(DatedBook(date1904), path, error)) << Narrow(error);
            Workbook read;
            ASSERT_TRUE(format.read(path, read, error)) << Narrow(error);
            EXPECT_EQ(read.date1904, date1904);
            const sheet::Cell* cell = read.sheets[0]->Find({1, 1});
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->value, Value::Num(kSerial));
            // The serial is read back unchanged; only the shown date moves with the system.
            EXPECT_EQ(sheet::render::ExportedCellText(read, *cell), date1904 ? L"2018-12-28" : L"2014-12-27");

            // Saved again over what was read (an edited package for .xlsx),
            // with the system switched: the file follows the model.
            read.date1904 = !date1904;
            // This write starts from the workbook that was just read, not from DatedBook, so any
            // system setting carried over from reading must give way to the flag set in the model.
            ASSERT_TRUE(format.write(read, path, error)) << Narrow(error);
            Workbook again;
            ASSERT_TRUE(format.read(path, again, error)) << Narrow(error);
            EXPECT_EQ(again.date1904, !date1904);
            ASSERT_NE(again.sheets[0]->Find({1, 1}), nullptr);
            EXPECT_EQ(again.sheets[0]->Find({1, 1})->value, Value::Num(kSerial));
        }
    }
}

TEST(DateSystem, ShownDatesCountFromTheBooksFirstDay) {
    // Serial 0 is the first day of the 1904 system, and 1.5 is the next day at noon, because the
    // half day after the point adds 12 hours.
    EXPECT_EQ(DisplayCellText(Value::Num(0), L"yyyy-mm-dd", true), L"1904-01-01");
    EXPECT_EQ(DisplayCellText(Value::Num(1.5), L"d mmm yyyy h:mm", true), L"2 Jan 1904 12:00");
    // The same serial falls on different weekdays because the third argument picks the system:
    // Friday 2018-12-28 from 1904, Saturday 2014-12-27 from 1900.
    EXPECT_EQ(DisplayCellText(Value::Num(kSerial), L"dddd", true), L"Friday");
    EXPECT_EQ(DisplayCellText(Value::Num(kSerial), L"dddd", false), L"Saturday");
    // The last day both systems show is 31 December 9999.
    EXPECT_EQ(DisplayCellText(Value::Num(2958465 - sheet::kDate1904Offset), L"yyyy-mm-dd", true), L"9999-12-31");
    // One day past the last showable date gives the hash fill, not a date.
    EXPECT_EQ(DisplayCellText(Value::Num(2958466 - sheet::kDate1904Offset), L"yyyy-mm-dd", true), L"#######");
    // A number format without date parts ignores the system.
    EXPECT_EQ(DisplayCellText(Value::Num(kSerial), L"0.00", true), L"42000.00");

    // Text files write dates as they show and other numbers in full.
    Workbook book = DatedBook(true);
    // B1 holds the same serial with no format, so the text file must write 42000 rather than a
    // date.
    book.sheets[0]->cells[CellRef{1, 2}].value = Value::Num(kSerial);
    sheet::CellFormat decimals;
    decimals.numberFormat = L"0.0";
    // C1 must be written in full as 1.25, not as 1.3 from its one-decimal format.
    book.sheets[0]->cells[CellRef{1, 3}] = {Value::Num(1.25), L"", book.InternFormat(decimals)};
    // D1 reuses A1's date format, yet -5 is written as a number.
    book.sheets[0]->cells[CellRef{1, 4}] = {Value::Num(-5), L"", book.sheets[0]->cells[CellRef{1, 1}].format};
    // The row's four fields are comma-separated and end with CRLF.
    EXPECT_EQ(sheet::text::DelimitedText(book, *book.sheets[0], L','), L"2018-12-28,42000,1.25,-5\r\n");
}
