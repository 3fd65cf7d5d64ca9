// Changing cells through the product's range and font wrappers: values,
// formulas in R1C1 style, inserted cells (with the formulas that point at
// moved cells following them), fonts and cell formats, and the values the
// server refuses as the spreadsheet does.
#include "LiveServer.h"

#include "automation/VexFont.h"
#include "support/TestPaths.h"

using namespace livetest;

namespace {

// Shift codes passed to Insert; 471 shows that 3 is refused.
constexpr long kShiftRight = 1;
constexpr long kShiftDown = 2;

std::wstring FormulaOf(CVexSheet& sheet, const std::wstring& address) {
    CVexRange* cell = sheet.Range(address);
    // "<no range>" makes a missing range show up in a failure message instead of reading as an
    // empty formula.
    return cell ? GetProperty(*cell, "Formula").AsText() : L"<no range>";
}

double NumberAt(CVexSheet& sheet, const std::wstring& address) {
    Variant value = CellValue(sheet, address);
    // Any non-double value becomes -1e300, so a number comparison fails visibly.
    return value.Type() == VT_R8 ? value.Raw().dblVal : -1e300;
}

class RangeEditTest : public LiveServerTest {
protected:
    // Each test edits a fresh copy of the fixture in the "edit" scratch folder; book_ closes it
    // unsaved when the fixture is destroyed.
    void SetUp() override {
        LiveServerTest::SetUp();
        book_.reset(OpenOrFail(testsupport::CopyFixture(L"xlsxwriter_formulas.xlsx", testsupport::ScratchDir(L"edit"))));
        ASSERT_NE(book_, nullptr);
        calc_ = book_->GetWorksheet(L"Calc");
        summary_ = book_->GetWorksheet(L"Summary");
        ASSERT_NE(calc_, nullptr);
        ASSERT_NE(summary_, nullptr);
    }

    BookPtr book_;
    CVexSheet* calc_ = nullptr;
    CVexSheet* summary_ = nullptr;
};

}  // namespace

TEST_F(RangeEditTest, InsertedCellsMoveTheirColumnAndTheFormulasFollow) {
    CVexRange* b3 = calc_->Range(L"B3");
    ASSERT_NE(b3, nullptr);
    // Shifting B3 down moves column B from row 3 on one row: the old B3 (20) lands in B4, and the
    // total in B6 becomes B7 with its range widened to B6.
    ASSERT_TRUE(b3->Insert(kShiftDown, 1));

    EXPECT_EQ(CellValue(*calc_, L"B3").Type(), VT_EMPTY);
    EXPECT_EQ(NumberAt(*calc_, L"B4"), 20) << "the old B3";
    EXPECT_EQ(CellValue(*calc_, L"A3").AsText(), L"south") << "other columns stay";
    EXPECT_EQ(FormulaOf(*calc_, L"B7"), L"=SUM(B2:B6)") << "the total moved down and spans the new cell";
    EXPECT_EQ(FormulaOf(*calc_, L"C3"), L"=B4*2") << "a formula beside keeps pointing at its number";
    EXPECT_EQ(FormulaOf(*calc_, L"C6"), L"=SUM(C2:C5)");
    EXPECT_EQ(FormulaOf(*summary_, L"B1"), L"=Calc!B7") << "and so does one on another sheet";

    // The new cell takes a formula in R1C1 style, stored in A1 style.
    CVexRange* added = calc_->GetRangeByIndex(3, 2, 3, 2);
    ASSERT_NE(added, nullptr);
    // From B3, R[-1]C is the cell above (B2) and R2C3 is the absolute row 2, column 3 ($C$2).
    ASSERT_TRUE(added->SetFormulaR1C1(L"=R[-1]C+R2C3"));
    EXPECT_EQ(FormulaOf(*calc_, L"B3"), L"=B2+$C$2");
}

TEST_F(RangeEditTest, InsertingToTheRightAndRefusingToPushCellsOffTheSheet) {
    CVexRange* a2 = calc_->Range(L"A2:A3");
    ASSERT_NE(a2, nullptr);
    // Column A cells of rows 2 and 3 move right, dragging the formulas that point at them, while
    // row 4 keeps its place.
    ASSERT_TRUE(a2->Insert(kShiftRight, 2));
    EXPECT_EQ(CellValue(*calc_, L"B2").AsText(), L"north");
    EXPECT_EQ(FormulaOf(*calc_, L"D2"), L"=C2*2");
    EXPECT_EQ(FormulaOf(*calc_, L"E2"), L"=IF(C2>25,\"high\",\"low\")");
    EXPECT_EQ(FormulaOf(*calc_, L"C4"), L"=B4*2") << "row 4 did not move";

    // Filling XFD1, the last column, means any right shift of row 1 would push a value off the
    // sheet.
    ASSERT_TRUE(calc_->Range(L"XFD1")->PutStringProperty("Value", L"last column"));
    // The insert is refused, and both A1 and XFD1 keep their values.
    EXPECT_FALSE(calc_->Range(L"A1")->Insert(kShiftRight, 1));
    EXPECT_EQ(CellValue(*calc_, L"XFD1").AsText(), L"last column");
    EXPECT_EQ(CellValue(*calc_, L"A1").AsText(), L"Region");
    EXPECT_FALSE(calc_->Range(L"A1")->Insert(3, 1)) << "3 is no shift";
}

TEST_F(RangeEditTest, ValuesGoInTypedAndComeBackWithTheirTags) {
    CVexRange* block = calc_->Range(L"G1:H2");
    ASSERT_NE(block, nullptr);
    // One string put to a 2x2 block fills all four cells.
    ASSERT_TRUE(block->PutStringProperty("Value", L"12.5"));
    long rows = 0, columns = 0;
    std::vector<std::wstring> texts;
    ASSERT_TRUE(block->GetValues(rows, columns, texts));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"12.5", L"12.5", L"12.5", L"12.5"}));

    ASSERT_TRUE(calc_->Range(L"G1")->PutBoolProperty("Value", true));
    ASSERT_TRUE(calc_->Range(L"G2")->PutStringProperty("Value", L"=G1"));
    ASSERT_TRUE(calc_->Range(L"H1")->PutStringProperty("Value", L"#N/A"));
    // Each text is typed as the spreadsheet would: TRUE stays boolean, "=G1" becomes a formula,
    // "#N/A" becomes an error value.
    EXPECT_EQ(CellValue(*calc_, L"G1").Type(), VT_BOOL);
    EXPECT_EQ(FormulaOf(*calc_, L"G2"), L"=G1");
    EXPECT_EQ(CellValue(*calc_, L"H1").Type(), VT_ERROR);
    ASSERT_TRUE(block->GetValues(rows, columns, texts));
    // G1's boolean reads back through GetValues as "true".
    EXPECT_EQ(texts[0], L"true");

    // One cell is a scalar, not an array.
    EXPECT_FALSE(calc_->Range(L"B2")->GetValues(rows, columns, texts));
    EXPECT_EQ(NumberAt(*calc_, L"B2"), 10);
}

TEST_F(RangeEditTest, FontsAcceptWhatTheSystemHasAndRefuseTheRest) {
    CVexRange* a1 = calc_->Range(L"A1:B2");
    ASSERT_NE(a1, nullptr);
    CVexFont* font = a1->Font();
    ASSERT_NE(font, nullptr);

    // The font name matches without case and is stored as the system spells it.
    EXPECT_TRUE(font->PutStringProperty("Name", L"tahoma"));
    EXPECT_EQ(GetProperty(*font, "Name").AsText(), L"Tahoma") << "the system's own spelling";
    EXPECT_FALSE(font->PutStringProperty("Name", L"No Such Font 123"));
    EXPECT_EQ(GetProperty(*font, "Name").AsText(), L"Tahoma");

    // 409 is accepted while 0.5 and 409.5 are refused, so the size stays at 409.
    EXPECT_TRUE(font->PutDoubleProperty("Size", 409));
    EXPECT_FALSE(font->PutDoubleProperty("Size", 0.5));
    EXPECT_FALSE(font->PutDoubleProperty("Size", 409.5));
    Variant size = GetProperty(*font, "Size");
    ASSERT_EQ(size.Type(), VT_R8);
    EXPECT_EQ(size.Raw().dblVal, 409);

    EXPECT_TRUE(font->PutBoolProperty("Bold", true));
    EXPECT_TRUE(font->PutBoolProperty("Italic", true));
    // 0x0000FF is 255, and it comes back as a double; -1 is refused.
    EXPECT_TRUE(font->PutLongProperty("Color", 0x0000FF));
    EXPECT_FALSE(font->PutLongProperty("Color", -1));
    // -4119 is accepted and 3 refused, so the underline read back is -4119.
    EXPECT_TRUE(font->PutIntProperty("Underline", -4119));
    EXPECT_FALSE(font->PutIntProperty("Underline", 3));
    EXPECT_EQ(GetProperty(*font, "Bold").Raw().boolVal, VARIANT_TRUE);
    EXPECT_EQ(GetProperty(*font, "Underline").Raw().lVal, -4119);
    EXPECT_EQ(GetProperty(*font, "Color").Raw().dblVal, 255);

    // A range whose cells differ reads as Null; the cells keep their own.
    CVexRange* wider = calc_->Range(L"A1:C1");
    ASSERT_NE(wider, nullptr);
    // A1:C1 reaches past the bolded A1:B2, so Bold is mixed and reads as Null.
    EXPECT_EQ(GetProperty(*wider->Font(), "Bold").Type(), VT_NULL);
    EXPECT_EQ(CellValue(*calc_, L"A1").AsText(), L"Region");

    // The whole sheet: every cell there is changes, and reads back so.
    CVexRange* all = summary_->Cells();
    ASSERT_NE(all, nullptr);
    // Cells() covers the whole Summary sheet, and a single cell inside it (B4) reads the change
    // too.
    EXPECT_TRUE(all->Font()->PutBoolProperty("Italic", true));
    EXPECT_EQ(GetProperty(*all->Font(), "Italic").Raw().boolVal, VARIANT_TRUE);
    EXPECT_EQ(GetProperty(*summary_->Range(L"B4")->Font(), "Italic").Raw().boolVal, VARIANT_TRUE);
}

TEST_F(RangeEditTest, AlignmentAndNumberFormats) {
    CVexRange* range = calc_->Range(L"B2:B5");
    ASSERT_NE(range, nullptr);
    // The defaults, 1 horizontal and -4107 vertical, are read before any change.
    EXPECT_EQ(range->GetHorizontalAlignment(), 1);
    EXPECT_EQ(range->GetVerticalAlignment(), -4107);
    EXPECT_TRUE(range->SetHorizontalAlignment(-4108));
    EXPECT_TRUE(range->SetVerticalAlignment(-4160));
    EXPECT_TRUE(range->SetWrapText(true));
    EXPECT_TRUE(range->SetOrientation(45));
    EXPECT_TRUE(range->SetIndentLevel(3));
    EXPECT_TRUE(range->SetShrinkToFit(true));
    EXPECT_TRUE(range->SetNumberFormat(L"0.00"));
    EXPECT_EQ(range->GetHorizontalAlignment(), -4108);
    EXPECT_EQ(range->GetVerticalAlignment(), -4160);
    EXPECT_TRUE(range->GetWrapText());
    EXPECT_EQ(range->GetOrientation(), 45);
    EXPECT_EQ(range->GetIndentLevel(), 3);
    EXPECT_TRUE(range->GetShrinkToFit());
    std::wstring format;
    ASSERT_TRUE(range->GetNumberFormat(format));
    EXPECT_EQ(format, L"0.00");

    // Refused values leave the formats set above in place.
    EXPECT_FALSE(range->SetHorizontalAlignment(12345));
    EXPECT_FALSE(range->SetOrientation(91));
    EXPECT_FALSE(range->SetIndentLevel(-1));
    EXPECT_EQ(NumberAt(*calc_, L"B3"), 20) << "formats leave values alone";
}

TEST_F(RangeEditTest, SheetsRefuseBadNamesAndKeepOneVisibleSheet) {
    // A name is refused when another sheet has it, when it holds "/", or when it runs to 32
    // characters.
    EXPECT_FALSE(calc_->SetName(L"Summary")) << "taken";
    EXPECT_FALSE(calc_->SetName(L"a/b"));
    EXPECT_FALSE(calc_->SetName(std::wstring(32, L'x')));
    EXPECT_TRUE(calc_->SetName(L"Calculation"));
    EXPECT_EQ(NameOf(*calc_), L"Calculation");

    EXPECT_TRUE(summary_->Delete());
    // After Summary is deleted, the renamed Calc is the only visible sheet, and deleting it is
    // refused.
    EXPECT_FALSE(calc_->Delete()) << "the last visible sheet stays";
    std::vector<CVexSheet*> sheets;
    ASSERT_TRUE(book_->GetWorksheets(sheets, true));
    EXPECT_EQ(Names(sheets), std::vector<std::wstring>{L"Calculation"});
}
