// Legacy workbooks read in-process: files another program wrote, what this
// server writes read back, and damaged files refused with a reason.
#include "formats/xls/Xls.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using sheet::CellRef;
using sheet::Value;

sheet::Workbook Read(const std::wstring& path) {
    sheet::Workbook book;
    std::wstring error;
    EXPECT_TRUE(sheet::ReadXls(path, book, error)) << std::string(error.begin(), error.end());
    return book;
}

const sheet::Cell* At(const sheet::Workbook& book, const wchar_t* sheet, int32_t row, int32_t col) {
    const sheet::Sheet* found = book.FindSheet(sheet);
    return found ? found->Find(CellRef{row, col}) : nullptr;
}

std::string Bytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

}  // namespace

TEST(XlsRead, FilesOfAnotherWriterGiveTheirValuesFormulasAndFormats) {
    const sheet::Workbook simple = Read(testsupport::FixturePath(L"lo_simple.xls"));
    ASSERT_EQ(simple.sheets.size(), 2u);
    EXPECT_EQ(simple.sheets[1]->name, L"Misc Notes");
    EXPECT_EQ(At(simple, L"Inventory", 4, 6)->value, Value::Str(L"\u4e2d\u6587\u6d4b\u8bd5"));
    EXPECT_EQ(At(simple, L"Inventory", 3, 3)->value, Value::Num(0.125));
    EXPECT_EQ(At(simple, L"Inventory", 2, 4)->value, Value::Bool(true));
    const sheet::Cell* date = At(simple, L"Inventory", 2, 5);
    EXPECT_EQ(date->value, Value::Num(44941));
    EXPECT_NE(simple.formats[date->format].numberFormat.find(L"yy"), std::wstring::npos);
    EXPECT_EQ(At(simple, L"Misc Notes", 3, 2)->value.text, L"na\u00efve fa\u00e7ade \u2013 \u00dcn\u00efc\u00f6d\u00e9 \u4e2d\u6587 \U0001F600\U0001F389");

    const sheet::Workbook formulas = Read(testsupport::FixturePath(L"lo_formulas.xls"));
    const sheet::Cell* sum = At(formulas, L"Calc", 6, 2);
    EXPECT_EQ(sum->formula, L"SUM(B2:B5)");
    EXPECT_EQ(sum->value, Value::Num(100));
    EXPECT_EQ(At(formulas, L"Calc", 2, 4)->formula, L"IF(B2>25,\"high\",\"low\")");
    EXPECT_EQ(At(formulas, L"Calc", 2, 4)->value, Value::Str(L"low"));
    EXPECT_EQ(At(formulas, L"Summary", 2, 2)->formula, L"Calc!B6*2");
    EXPECT_EQ(At(formulas, L"Summary", 4, 2)->formula, L"CONCATENATE(Calc!A2,\" & \",Calc!A3)");

    const sheet::Workbook empty = Read(testsupport::FixturePath(L"lo_empty_sheet.xls"));
    ASSERT_EQ(empty.sheets.size(), 3u);
    EXPECT_FALSE(empty.sheets[1]->UsedRange());
}

TEST(XlsRead, WhatIsWrittenReadsBackTheSameInBothVersions) {
    sheet::Workbook source = Read(testsupport::FixturePath(L"lo_formulas.xls"));
    source.sheets[0]->columnWidths[2] = 20.5;
    source.sheets[1]->columnWidths[256] = 3.25;
    const std::wstring folder = testsupport::ScratchDir(L"xls-read-back");
    for (auto version : {sheet::xls::BiffVersion::Biff8, sheet::xls::BiffVersion::Biff5}) {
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
                EXPECT_EQ(read->formula, version == sheet::xls::BiffVersion::Biff5 && otherSheet ? L"" : cell.formula);
                EXPECT_EQ(copy.formats[read->format], source.formats[cell.format]);
            }
        }
    }
}

TEST(XlsRead, DamagedFilesAreRefusedWithAReason) {
    const std::string whole = Bytes(testsupport::FixturePath(L"lo_simple.xls"));
    const std::wstring folder = testsupport::ScratchDir(L"xls-damaged");
    std::string loopingFat = whole;
    for (size_t i = 512; i < 1024; i += 4) loopingFat.replace(i, 4, std::string("\0\0\0\0", 4));
    std::string hugeStrings = whole;
    const std::vector<std::string> cases = {whole.substr(0, 700), std::string(4096, 'x'), loopingFat,
                                            whole.substr(0, 512) + std::string(whole.size() - 512, '\xff')};
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::wstring path = folder + L"\\damaged" + std::to_wstring(i) + L".xls";
        Put(path, cases[i]);
        sheet::Workbook book = sheet::MakeNewWorkbook();
        std::wstring error;
        EXPECT_FALSE(sheet::ReadXls(path, book, error)) << i;
        EXPECT_FALSE(error.empty()) << i;
        EXPECT_EQ(book.sheets.size(), 1u) << "the workbook is left as it was";
    }
}
