// Legacy workbooks read in-process: files another program wrote, what this
// server writes read back, and damaged files refused with a reason.
#include "formats/xls/ByteOrder.h"
#include "formats/xls/CompoundFile.h"
#include "formats/xls/Xls.h"
#include "sheetserver/FileBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>


namespace {

using sheettest::FileBytes;
using sheettest::PutFileBytes;
using sheet::CellRef;
using sheet::Value;

// EXPECT_TRUE rather than ASSERT lets a failed read report its reason and still return the book as
// ReadXls left it. Each wide character of the error becomes one char, so only ASCII text prints as
// written.
sheet::Workbook Read(const std::wstring& path) {
    sheet::Workbook book;
    std::wstring error;
    EXPECT_TRUE(sheet::ReadXls(path, book, error)) << std::string(error.begin(), error.end());
    return book;
}

// Gives null when the named sheet is missing or has no cell at (row, col).
const sheet::Cell* At(const sheet::Workbook& book, const wchar_t* sheet, int32_t row, int32_t col) {
    const sheet::Sheet* found = book.FindSheet(sheet);
    return found ? found->Find(CellRef{row, col}) : nullptr;
}

}  // namespace

TEST(XlsRead, FilesOfAnotherWriterGiveTheirValuesFormulasAndFormats) {
    // Values come in as the other writer stored them: a text, a number and a boolean, and on the
    // second sheet a text that mixes accented letters, CJK and characters outside the BMP.
    const sheet::Workbook simple = Read(testsupport::FixturePath(L"lo_simple.xls"));
    ASSERT_EQ(simple.sheets.size(), 2u);
    EXPECT_EQ(simple.sheets[1]->name, L"Misc Notes");
    EXPECT_EQ(At(simple, L"Inventory", 4, 6)->value, Value::Str(L"\u4e2d\u6587\u6d4b\u8bd5"));
    EXPECT_EQ(At(simple, L"Inventory", 3, 3)->value, Value::Num(0.125));
    EXPECT_EQ(At(simple, L"Inventory", 2, 4)->value, Value::Bool(true));
    // A date cell reads as its plain number; only its number format, which holds a year pattern,
    // marks it as a date.
    const sheet::Cell* date = At(simple, L"Inventory", 2, 5);
    EXPECT_EQ(date->value, Value::Num(44941));
    EXPECT_NE(simple.formats[date->format].numberFormat.find(L"yy"), std::wstring::npos);
    EXPECT_EQ(At(simple, L"Misc Notes", 3, 2)->value.text, L"na\u00efve fa\u00e7ade \u2013 \u00dcn\u00efc\u00f6d\u00e9 \u4e2d\u6587 \U0001F600\U0001F389");

    // Formulas come back as text rebuilt from their tokens, with the cached result kept as the
    // value; references to another sheet carry that sheet's name as a prefix.
    const sheet::Workbook formulas = Read(testsupport::FixturePath(L"lo_formulas.xls"));
    const sheet::Cell* sum = At(formulas, L"Calc", 6, 2);
    EXPECT_EQ(sum->formula, L"SUM(B2:B5)");
    EXPECT_EQ(sum->value, Value::Num(100));
    EXPECT_EQ(At(formulas, L"Calc", 2, 4)->formula, L"IF(B2>25,\"high\",\"low\")");
    EXPECT_EQ(At(formulas, L"Calc", 2, 4)->value, Value::Str(L"low"));
    EXPECT_EQ(At(formulas, L"Summary", 2, 2)->formula, L"Calc!B6*2");
    EXPECT_EQ(At(formulas, L"Summary", 4, 2)->formula, L"CONCATENATE(Calc!A2,\" & \",Calc!A3)");

    // The middle sheet of the three holds no cells, so UsedRange gives nothing for it.
    const sheet::Workbook empty = Read(testsupport::FixturePath(L"lo_empty_sheet.xls"));
    ASSERT_EQ(empty.sheets.size(), 3u);
    EXPECT_FALSE(empty.sheets[1]->UsedRange());
}

TEST(XlsRead, WhatIsWrittenReadsBackTheSameInBothVersions) {
    sheet::Workbook source = Read(testsupport::FixturePath(L"lo_formulas.xls"));
    // One width sits on column 256, the last column of a 256-column sheet when columns count from
    // 1, so the copy must carry a width at that edge.
    source.sheets[0]->columnWidths[2] = 20.5;
    source.sheets[1]->columnWidths[256] = 3.25;
    const std::wstring folder = testsupport::ScratchDir(L"xls-read-back");
    for (auto version : {sheet::xls::BiffVersion::Biff8, sheet::xls::BiffVersion::Biff5}) {
        // Both versions write to the same path, the second overwriting the first, so each read
        // sees only the version just written.
        const std::wstring path = folder + L"\\copy.xls";
        std::wstring error;
        ASSERT_TRUE(sheet::WriteXls(source, path, version, error)) << std::string(error.begin(), error.end());
        const sheet::Workbook copy = Read(path);
        ASSERT_EQ(copy.sheets.size(), source.sheets.size());
        for (size_t i = 0; i < source.sheets.size(); ++i) {
            EXPECT_EQ(copy.sheets[i]->name, source.sheets[i]->name);
            EXPECT_EQ(copy.sheets[i]->columnWidths, source.sheets[i]->columnWidths);
            ASSERT_EQ(copy.sheets[i]->cells.size(), source.sheets[i]->cells.size());
            for (const auto& [ref, cell] : source.sheets[i]->cells) {
                const sheet::Cell* read = copy.sheets[i]->Find(ref);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(read->value, cell.value);
                // The 5.0/95 format keeps references to other sheets as their results only.
                const bool otherSheet = cell.formula.find(L'!') != std::wstring::npos;
                // For example, Summary's Calc!B6*2 comes back with an empty formula from Biff5 but
                // as written from Biff8; its value is compared either way.
                EXPECT_EQ(read->formula, version == sheet::xls::BiffVersion::Biff5 && otherSheet ? L"" : cell.formula);
                // Formats are compared by content through each book's own table, since the index a
                // cell holds may differ between the two books.
                EXPECT_EQ(copy.formats[read->format], source.formats[cell.format]);
            }
        }
    }
}

TEST(XlsRead, DamagedFilesAreRefusedWithAReason) {
    const std::string whole = FileBytes(testsupport::FixturePath(L"lo_simple.xls"));
    const std::wstring folder = testsupport::ScratchDir(L"xls-damaged");
    std::string loopingFat = whole;
    // Each 4-byte word from byte 512 up to 1024 is set to zero, and the rest of the file is kept.
    for (size_t i = 512; i < 1024; i += 4) loopingFat.replace(i, 4, std::string("\0\0\0\0", 4));
    std::string hugeStrings = whole;
    // Four files: the first 700 bytes only, 4096 bytes of 'x', the zeroed range above, and the
    // first 512 bytes followed by 0xFF bytes up to the original length.
    const std::vector<std::string> cases = {whole.substr(0, 700), std::string(4096, 'x'), loopingFat,
                                            whole.substr(0, 512) + std::string(whole.size() - 512, '\xff')};
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::wstring path = folder + L"\\damaged" + std::to_wstring(i) + L".xls";
        PutFileBytes(path, cases[i]);
        // Starting from a new workbook with one sheet lets the test see whether a refused read
        // changed it.
        sheet::Workbook book = sheet::MakeNewWorkbook();
        std::wstring error;
        EXPECT_FALSE(sheet::ReadXls(path, book, error)) << i;
        EXPECT_FALSE(error.empty()) << i;
        EXPECT_EQ(book.sheets.size(), 1u) << "the workbook is left as it was";
    }
}

TEST(XlsRead, SheetsThatShareOrRepeatRecordsWithoutEndAreRefused) {
    // Our own two-sheet workbook, its workbook stream changed and put back
    // in a compound file.
    const std::wstring folder = testsupport::ScratchDir(L"xls-sheet-records");
    sheet::Workbook book = sheet::MakeNewWorkbook();
    book.sheets[0]->cells[{1, 1}].value = Value::Num(1);
    auto second = std::make_unique<sheet::Sheet>();
    second->name = L"Second";
    second->cells[{2, 2}].value = Value::Num(2);
    book.sheets.push_back(std::move(second));
    const std::wstring path = folder + L"\\book.xls";
    std::wstring error;
    ASSERT_TRUE(sheet::WriteXls(book, path, sheet::xls::BiffVersion::Biff8, error));
    sheet::xls::CompoundFile file;
    std::string why, stream;
    const std::string bytes = FileBytes(path);
    // The written stream is taken out of the compound file so that single records can be changed
    // and the stream put back by refusal.
    ASSERT_TRUE(file.Open(bytes, why) && file.ReadStream(L"Workbook", SIZE_MAX, stream, why)) << why;
    // Each changed stream replaces the file at path and must be refused; the narrowed reason is
    // returned for the caller to search.
    auto refusal = [&](const std::string& changed) {
        const sheet::xls::CompoundStream streams[] = {{L"Workbook", changed}};
        PutFileBytes(path, sheet::xls::WriteCompoundFile(streams));
        sheet::Workbook read;
        std::wstring reason;
        EXPECT_FALSE(sheet::ReadXls(path, read, reason));
        return std::string(reason.begin(), reason.end());
    };

    // The second sheet's entry names the first sheet's records.
    constexpr uint16_t kBoundSheet = 0x0085, kEof = 0x000A;
    std::vector<size_t> entries;
    size_t lastEof = 0;  // the stream is padded after it
    // Records are walked by their 4-byte headers, a 16-bit type and then a 16-bit length, so the
    // next record starts 4 + length bytes on; a header that would run past the end stops the walk.
    for (size_t at = 0; at + 4 <= stream.size(); at += 4 + sheet::xls::ReadU16(stream, at + 2)) {
        // The offset kept is that of the entry's data, just after its header.
        if (sheet::xls::ReadU16(stream, at) == kBoundSheet) entries.push_back(at + 4);
        if (sheet::xls::ReadU16(stream, at) == kEof) lastEof = at;
    }
    ASSERT_EQ(entries.size(), 2u);
    std::string shared = stream;
    // The first 4 data bytes of the first entry are copied over those of the second, which the
    // comment above says makes both entries name the same records.
    shared.replace(entries[1], 4, stream.substr(entries[0], 4));
    EXPECT_NE(refusal(shared).find("share their records"), std::string::npos);

    // Widths for every column, again and again, before the last sheet's end.
    std::string widths;
    for (int i = 0; i < 17; ++i)
        widths += std::string("\x7d\x00\x0c\x00\x00\x00\xff\x00\x00\x10\x0f\x00\x00\x00\x00\x00", 16);
    std::string repeated = stream;
    // Inserting at lastEof puts the 17 copies inside the last sheet, ahead of its end record, so
    // the reader meets them while it reads that sheet.
    repeated.insert(lastEof, widths);
    EXPECT_NE(refusal(repeated).find("column widths more often"), std::string::npos);
}
