// Range.Replace through the product's range wrapper, on the workbook made
// for it: whole-cell and part matches, with and without matching case, change
// exactly the cells its manifest lists, re-read numbers as numbers, and
// survive Save.
#include "LiveServer.h"

#include "sheetserver/text/TestJson.h"
#include "support/TestPaths.h"

#include <set>

using namespace livetest;
using testsupport::Json;

namespace {

constexpr long kWhole = 1;
constexpr long kPart = 2;
constexpr long kByRows = 1;

const Json& Facts() {
    static const Json manifest = testsupport::ParseJson(ReadFileBytes(testsupport::FixturePath(L"manifest.json")));
    return manifest[L"kinds"][L"replace"][L"facts"];
}

std::set<std::wstring> FactCells(const wchar_t* fact) {
    std::set<std::wstring> cells;
    for (const Json& cell : Facts()[fact].array) cells.insert(cell.string);
    return cells;
}

// What each cell of every worksheet holds as typed ("Formula"), by "Sheet!A1".
using Snapshot = std::map<std::wstring, std::wstring>;

Snapshot Contents(CVexBook& book) {
    Snapshot all;
    std::vector<CVexSheet*> sheets;
    book.GetWorksheets(sheets, true);
    for (CVexSheet* sheet : sheets) {
        CVexRange* cells = sheet->Range(L"A1:F10");
        if (!cells) continue;
        Variant formulas = GetProperty(*cells, "Formula");
        if (formulas.Type() != (VT_ARRAY | VT_VARIANT)) continue;
        for (LONG r = 1; r <= 10; ++r) {
            for (LONG c = 1; c <= 6; ++c) {
                LONG index[2] = {r, c};
                Variant text;
                SafeArrayGetElement(formulas.Raw().parray, index, text.Out());
                if (text.Type() == VT_BSTR && !text.AsText().empty())
                    all[NameOf(*sheet) + L"!" + std::wstring(1, wchar_t(L'A' + c - 1)) + std::to_wstring(r)] =
                        text.AsText();
            }
        }
    }
    return all;
}

std::set<std::wstring> ChangedCells(const Snapshot& before, const Snapshot& after) {
    std::set<std::wstring> changed;
    for (const auto& [cell, text] : before) {
        auto now = after.find(cell);
        if (now == after.end() || now->second != text) changed.insert(cell);
    }
    for (const auto& [cell, text] : after) {
        if (!before.count(cell)) changed.insert(cell);
    }
    return changed;
}

class RangeReplaceTest : public LiveServerTest {
protected:
    // Replaces on all cells of every worksheet, as the Replace operation does.
    static std::set<std::wstring> ReplaceEverywhere(CVexBook& book, const std::wstring& what,
                                                    const std::wstring& replacement, long lookAt, bool matchCase) {
        const Snapshot before = Contents(book);
        std::vector<CVexSheet*> sheets;
        book.GetWorksheets(sheets, false);
        for (CVexSheet* sheet : sheets) {
            CVexRange* cells = sheet->Cells();
            EXPECT_NE(cells, nullptr);
            if (cells) {
                EXPECT_TRUE(cells->Replace(what, replacement, lookAt, kByRows, matchCase, false));
            }
        }
        return ChangedCells(before, Contents(book));
    }
};

}  // namespace

TEST_F(RangeReplaceTest, ChangesExactlyTheMatchingCells) {
    // Formulas are searched too: ="apple"&A1 holds the word in its text.
    const struct {
        long lookAt;
        bool matchCase;
        const wchar_t* fact;
        bool formulaToo;
    } cases[] = {
        {kWhole, true, L"text cells exactly equal to 'apple' (case-sensitive)", false},
        {kWhole, false, L"text cells exactly equal to 'apple' ignoring case", false},
        {kPart, true, L"text cells containing 'apple' (case-sensitive substring)", true},
        {kPart, false, L"text cells containing 'apple' ignoring case (substring)", true},
    };
    for (const wchar_t* file : {L"lo_replace.xlsx", L"openpyxl_replace.xlsx", L"xlsxwriter_replace.xlsx"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(Utf8(file) + " / " + Utf8(c.fact));
            BookPtr book(OpenOrFail(testsupport::FixturePath(file)));
            if (!book) continue;
            std::set<std::wstring> expected = FactCells(c.fact);
            if (c.formulaToo) expected.insert(L"Numbers!B4");
            EXPECT_EQ(ReplaceEverywhere(*book, L"apple", L"pear", c.lookAt, c.matchCase), expected);
        }
    }
}

TEST_F(RangeReplaceTest, ReplacedTextIsReadAgainAsTyped) {
    BookPtr book(OpenOrFail(testsupport::FixturePath(L"xlsxwriter_replace.xlsx")));
    ASSERT_NE(book, nullptr);
    CVexSheet* numbers = book->GetWorksheet(L"Numbers");
    ASSERT_NE(numbers, nullptr);

    // The number 100 and the text "100" both match the whole cell; both
    // become the number 200. The formula =A1*10 is not the text "100".
    EXPECT_EQ(ReplaceEverywhere(*book, L"100", L"200", kWhole, true),
              (std::set<std::wstring>{L"Numbers!A1", L"Numbers!C1"}));
    for (const wchar_t* address : {L"A1", L"C1"}) {
        Variant value = CellValue(*numbers, address);
        ASSERT_EQ(value.Type(), VT_R8) << Utf8(address);
        EXPECT_EQ(value.Raw().dblVal, 200);
    }

    // Part of a number: 1100 holds "100" once and becomes 17; "x100y" stays text.
    ReplaceEverywhere(*book, L"100", L"7", kPart, true);
    EXPECT_EQ(CellValue(*numbers, L"B3").Raw().dblVal, 17);
    EXPECT_EQ(CellValue(*numbers, L"D3").Raw().dblVal, 700) << "10000 holds one \"100\", then \"00\"";
    EXPECT_EQ(CellValue(*numbers, L"A3").AsText(), L"x7y");

    // A formula is replaced in its text and stays a formula.
    ReplaceEverywhere(*book, L"A1*10", L"A1*20", kPart, true);
    CVexRange* formulaCell = numbers->Range(L"A4");
    ASSERT_NE(formulaCell, nullptr);
    EXPECT_EQ(GetProperty(*formulaCell, "Formula").AsText(), L"=A1*20");

    // Text that becomes TRUE is a boolean; an empty result empties the cell.
    ReplaceEverywhere(*book, L"7 apples", L"TRUE", kWhole, true);
    Variant flag = CellValue(*numbers, L"A2");
    ASSERT_EQ(flag.Type(), VT_BOOL);
    EXPECT_NE(flag.Raw().boolVal, VARIANT_FALSE);
    ReplaceEverywhere(*book, L"x7y", L"", kWhole, true);
    EXPECT_EQ(CellValue(*numbers, L"A3").Type(), VT_EMPTY);
}

TEST_F(RangeReplaceTest, OnlyTheGivenRangeChanges) {
    BookPtr book(OpenOrFail(testsupport::FixturePath(L"lo_replace.xlsx")));
    ASSERT_NE(book, nullptr);
    CVexSheet* fruits = book->GetWorksheet(L"Fruits");
    ASSERT_NE(fruits, nullptr);
    const Snapshot before = Contents(*book);
    CVexRange* columnB = fruits->Range(L"B:B");
    ASSERT_NE(columnB, nullptr);
    ASSERT_TRUE(columnB->Replace(L"apple", L"pear", kPart, kByRows, false, false));
    EXPECT_EQ(ChangedCells(before, Contents(*book)),
              (std::set<std::wstring>{L"Fruits!B1", L"Fruits!B2", L"Fruits!B3", L"Fruits!B4"}));
    EXPECT_EQ(CellValue(*fruits, L"B4").AsText(), L"pear-pear");
}
