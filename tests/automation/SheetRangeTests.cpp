// Worksheet and range wrappers: addresses, values, emptiness, the font, and
// the order in which a workbook's tree lets go of its objects.
#include "automation/A1Address.h"
#include "automation/Arguments.h"
#include "automation/FakeExcel.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexFont.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Letters count in base 26 without a zero digit: 27 = 1x26+1 gives AA, 53 = 2x26+1 gives BA, and
// 702 = 26x26+26 gives ZZ.
TEST(A1Address, ColumnLettersRunFromAToZZAndBeyond) {
    EXPECT_EQ(ColumnLetters(1), L"A");
    EXPECT_EQ(ColumnLetters(26), L"Z");
    EXPECT_EQ(ColumnLetters(27), L"AA");
    EXPECT_EQ(ColumnLetters(52), L"AZ");
    EXPECT_EQ(ColumnLetters(53), L"BA");
    EXPECT_EQ(ColumnLetters(702), L"ZZ");
    EXPECT_EQ(ColumnLetters(16384), L"XFD");
}

TEST(A1Address, BuildsRangesAndRefusesReversedOrZeroNumbers) {
    std::wstring address;
    // The arguments are first row, first column, last row and last column: rows 2 to 5 and columns
    // 2 to 4 give B2:D5.
    EXPECT_TRUE(BuildA1Address(2, 2, 5, 4, address));
    EXPECT_EQ(address, L"B2:D5");

    address = L"kept";
    EXPECT_FALSE(BuildA1Address(5, 1, 4, 1, address));  // last row before first
    EXPECT_FALSE(BuildA1Address(1, 3, 1, 2, address));  // last column before first
    EXPECT_FALSE(BuildA1Address(1, 0, 1, 2, address));
    // Refused calls leave the output untouched.
    EXPECT_EQ(address, L"kept");
}

// Members initialise in declaration order, each from the one before: the application wrapper takes
// a new reference, opens the fake workbook and fetches the Data worksheet, which is the filled
// sheet.
class WorkbookTreeTest : public ::testing::Test {
protected:
    fake::Excel excel;
    CVexApplication application{excel.NewApplicationReference()};
    CVexBook* book = application.Open(L"C:\\book.xlsx");
    CVexSheet* sheet = book->GetWorksheet(L"Data");
};

// With an application, the wrapper converts an R1C1 address through ConvertFormula and hands Range
// the answer with its dollar signs removed.
TEST_F(WorkbookTreeTest, RangeByIndexUsesTheApplicationsConversionWithoutDollars) {
    excel.application.Answer(L"ConvertFormula", TextToVariant(L"$B$2:$D$5"));

    ASSERT_NE(sheet->GetRangeByIndex(2, 2, 5, 4), nullptr);

    const fake::Call& convert = *excel.application.LastCall(L"ConvertFormula");
    EXPECT_EQ(convert.Arg(0).Text(), L"R2C2:R5C4");
    EXPECT_EQ(convert.Arg(1).Value().lVal, -4150);
    EXPECT_EQ(convert.Arg(2).Value().lVal, 1);
    EXPECT_EQ(convert.Arg(3).Value().lVal, 1);
    EXPECT_EQ(excel.filledSheet.LastCall(L"Range")->Arg(0).Text(), L"B2:D5");
}

TEST(VexSheet, RangeByIndexWithoutApplicationBuildsTheAddress) {
    fake::Dispatch rootObject, sheetObject, rangeObject;
    sheetObject.AnswerObject(L"Range", rangeObject);
    // Both references are taken over by the wrappers, as a server call would hand them.
    rootObject.AddRef();
    sheetObject.AddRef();
    CVexObject root(nullptr, &rootObject);
    auto* sheet = new CVexSheet(&root, &sheetObject);

    ASSERT_NE(sheet->GetRangeByIndex(2, 2, 5, 4), nullptr);
    EXPECT_EQ(sheetObject.LastCall(L"Range")->Arg(0).Text(), L"B2:D5");

    // Reversed rows are refused before the sheet is asked, so Range is still called only once.
    EXPECT_EQ(sheet->GetRangeByIndex(5, 2, 2, 4), nullptr);
    EXPECT_EQ(sheetObject.CallCount(L"Range"), 1);
}

TEST_F(WorkbookTreeTest, ValuesComeRowByRowAsText) {
    // Two rows by three columns, bounds from 1 as the application gives them.
    excel.range.On(L"Value", [](const fake::Call&, VARIANT* result) {
        // Each bound gives a count, then a lower bound: 2 rows and 3 columns, both counted from 1.
        SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
        SAFEARRAY* values = SafeArrayCreate(VT_VARIANT, 2, bounds);
        VARIANT cells[] = {TextToVariant(L"a"),        MakeDoubleArg(1.5), MakeVariantBoolArg(true),
                           MakeVariantBoolArg(false), VARIANT{},          TextToVariant(L"f")};
        for (LONG i = 0; i < 6; ++i) {
            // Cell i sits in row i/3+1 and column i%3+1, so i = 4 goes to row 2, column 2, which
            // is the empty VARIANT.
            LONG index[2] = {i / 3 + 1, i % 3 + 1};
            SafeArrayPutElement(values, index, &cells[i]);
            // SafeArrayPutElement stores a copy, so the source is cleared here.
            VariantClear(&cells[i]);
        }
        result->vt = VT_ARRAY | VT_VARIANT;
        result->parray = values;
        return S_OK;
    });
    CVexRange* range = sheet->Range(L"A1:C2");
    ASSERT_NE(range, nullptr);

    long rows = 0, columns = 0;
    std::vector<std::wstring> values;
    ASSERT_TRUE(range->GetValues(rows, columns, values));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(values, (std::vector<std::wstring>{L"a", L"1.5", L"true", L"false", L"", L"f"}));

    excel.range.Answer(L"Value", MakeDoubleArg(7));  // a single cell
    // A single value is not an array, so GetValues fails and leaves rows as it was.
    EXPECT_FALSE(range->GetValues(rows, columns, values));
    EXPECT_EQ(rows, 2);
}

// The range fetches its font once and keeps it; deleting the range releases both the font's
// reference and the range's own.
TEST_F(WorkbookTreeTest, FontIsReadOnceAndBelongsToTheRange) {
    CVexRange* range = sheet->Range(L"A1");
    CVexFont* font = range->Font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(range->Font(), font);
    EXPECT_EQ(excel.range.CallCount(L"Font"), 1);

    delete range;
    EXPECT_EQ(excel.font.ForeignReferences(), 0);
    EXPECT_EQ(excel.range.ForeignReferences(), 0);
}

TEST_F(WorkbookTreeTest, SheetIsEmptyWhenCountAFindsNothingOrCannotBeAsked) {
    // A failing Cells counts as empty; once Cells answers, CountA finds 3 values.
    excel.filledSheet.Fail(L"Cells");
    EXPECT_TRUE(sheet->IsEmpty());
    excel.filledSheet.AnswerObject(L"Cells", excel.filledCells);
    EXPECT_FALSE(sheet->IsEmpty());
    EXPECT_TRUE(book->GetWorksheet(L"Blank")->IsEmpty());
    // The worksheet functions are fetched once and held by the application;
    // a sheet's cells once by the sheet.
    EXPECT_EQ(excel.application.CallCount(L"WorksheetFunction"), 1);
    EXPECT_EQ(excel.functions.ForeignReferences(), 1);
    EXPECT_FALSE(sheet->IsEmpty());
    EXPECT_EQ(excel.filledSheet.CallCount(L"Cells"), 2);  // the failed one, then one that answered

    // A failing CountA also counts as empty.
    excel.functions.Fail(L"CountA");
    EXPECT_TRUE(sheet->IsEmpty());
}

// A range without a server object returns fixed defaults from its getters and fails its setters.
TEST(VexRange, GettersGiveTheirDefaultWhenNotValid) {
    CVexRange invalid(nullptr, nullptr);
    EXPECT_EQ(invalid.GetVerticalAlignment(), -4160);
    EXPECT_TRUE(invalid.GetWrapText());
    EXPECT_FALSE(invalid.SetWrapText(false));
}

TEST_F(WorkbookTreeTest, DeletingTheWorkbookReleasesInnermostFirst) {
    sheet->Range(L"A1")->Font();
    // Clearing the log leaves only the releases caused by the deletion to compare.
    excel.releases.clear();

    delete book;

    auto lastRelease = [&](const wchar_t* label) {
        auto found = std::find(excel.releases.rbegin(), excel.releases.rend(), label);
        // The last release of a label is found from the end; rend() - found gives its position
        // counting from 1, or -1 when the label is absent.
        return found == excel.releases.rend() ? -1 : static_cast<int>(excel.releases.rend() - found);
    };
    EXPECT_LT(lastRelease(L"font"), lastRelease(L"range"));
    EXPECT_LT(lastRelease(L"range"), lastRelease(L"filledSheet"));
    EXPECT_LT(lastRelease(L"filledSheet"), lastRelease(L"book"));
    EXPECT_EQ(excel.book.CallCount(L"Close"), 1);
    for (auto* object : {&excel.book, &excel.filledSheet, &excel.range, &excel.font})
        EXPECT_EQ(object->ForeignReferences(), 0);
}

}  // namespace
