// The application-level members as the product reads them: address
// conversion, measures and the font list.
#include "LiveServer.h"


#include <windows.h>

#include <algorithm>

using namespace livetest;

namespace {

// Runs against the live server that LiveServerTest provides through App().
class ApplicationLiveTest : public LiveServerTest {};

}  // namespace

TEST_F(ApplicationLiveTest, RangesByIndexComeThroughConvertFormula) {
    EXPECT_EQ(App().ConvertFormula(L"R2C2:R5C4", -4150, 1, 1), L"$B$2:$D$5");
    EXPECT_EQ(App().ConvertFormula(L"=SUM(R1C1:R3C1)*R[1]C[1]", -4150, 1, 4), L"=SUM(A1:A3)*B2")
        << "relative to A1 when no cell is given";
    EXPECT_EQ(App().ConvertFormula(L"R2C2", 1, -4150, 1), L"") << "only R1C1 to A1 is converted";

    BookPtr book(App().Add());
    ASSERT_NE(book, nullptr);
    CVexSheet* sheet = book->GetWorksheet(1);
    ASSERT_NE(sheet, nullptr);
    // Arguments are the first row and column, then the last, so (2,2,5,4) spans rows 2 to 5 and
    // columns B to D: 4 rows by 3 columns, 12 cells.
    CVexRange* range = sheet->GetRangeByIndex(2, 2, 5, 4);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(GetProperty(*range, "Address").AsText(), L"$B$2:$D$5");
    EXPECT_EQ(range->Count(), 12);
    EXPECT_EQ(range->Rows()->Count(), 4);
    EXPECT_EQ(range->Columns()->Count(), 3);
    // Each of these addresses fails to resolve and must return null, while whole-column and
    // whole-row references resolve.
    EXPECT_EQ(sheet->GetRangeByIndex(0, 1, 1, 1), nullptr) << "row 0 names no cell";
    EXPECT_EQ(sheet->Range(L"B2:"), nullptr);
    EXPECT_EQ(sheet->Range(L"Sheet1!A1"), nullptr);
    EXPECT_NE(sheet->Range(L"A:A"), nullptr);
    EXPECT_NE(sheet->Range(L"1:3"), nullptr);
}

TEST_F(ApplicationLiveTest, InchesToPointsAndFontNames) {
    // At 72 points to the inch, 0.5 gives 36 and 1.3 gives 93.6.
    EXPECT_DOUBLE_EQ(App().InchesToPoints(0.5), 36);
    EXPECT_DOUBLE_EQ(App().InchesToPoints(1.3), 93.6) << "the fraction is kept";

    std::vector<std::wstring> names;
    ASSERT_TRUE(App().GetFontNames(names));
    ASSERT_FALSE(names.empty());
    // The list must be in ordinal order with case ignored, because CompareStringOrdinal's last
    // argument is TRUE.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    }));
    // No returned name may start with "@".
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::wstring& n) { return n.starts_with(L"@"); }));
    EXPECT_NE(std::find(names.begin(), names.end(), L"Tahoma"), names.end()) << "Wine's own fonts are installed";
}
