// Charts through the product's wrappers and plain dispatch calls: the charts
// other programs wrote are counted, typed, renamed and deleted; new ones are
// placed, moved between a worksheet and a chart sheet, and an object of a
// deleted chart fails cleanly.
#include "LiveServer.h"

#include "automation/VexChartObject.h"
#include "support/TestPaths.h"

using namespace livetest;
using dispatchtest::Get;
using dispatchtest::Method;
using dispatchtest::Put;
using testsupport::CopyFixture;
using testsupport::ScratchDir;

namespace {

// Chart type codes, as read from ChartType and passed to AddChart and ChartType puts.
constexpr long kLine = 4;
constexpr long kColumnClustered = 51;
constexpr long kPie = 5;
// kNewSheet and kEmbedded are the first argument of Location.
constexpr long kNewSheet = 1;
constexpr long kEmbedded = 2;

class ChartsLiveTest : public LiveServerTest {};

// Goes through late-bound ChartObjects().Count. It returns -1 if either step gives a variant of
// another type, so a check against 1 or 0 fails instead of reading a wrong union member.
long ChartObjectCount(CVexSheet& sheet) {
    Variant collection = Method(sheet.GetDispatch(), L"ChartObjects").value;
    if (collection.Type() != VT_DISPATCH) return -1;
    Variant count = Get(V_DISPATCH(&collection.Raw()), L"Count").value;
    return count.Type() == VT_I4 ? V_I4(&count.Raw()) : -1;
}

// Chart sheet names, in the order GetCharts lists them.
std::vector<std::wstring> ChartSheetNames(CVexBook& book) {
    std::vector<CVexChart*> charts;
    book.GetCharts(charts);
    std::vector<std::wstring> names;
    for (CVexChart* chart : charts) names.push_back(NameOf(*chart));
    return names;
}

}  // namespace

// Runs the same steps on two fixtures. The inner block's BookPtr closes the book after Save, and
// the reopen below shows that the rename was written to the file.
TEST_F(ChartsLiveTest, ChartsOfTheFileAreCountedTypedRenamedAndDeleted) {
    for (const wchar_t* fixture : {L"openpyxl_chartsheet.xlsx", L"xlsxwriter_chartsheet.xlsx"}) {
        SCOPED_TRACE(Utf8(fixture));
        const std::wstring path = CopyFixture(fixture, ScratchDir(L"charts-of-the-file"));
        {
            BookPtr book(OpenOrFail(path));
            ASSERT_NE(book, nullptr);
            CVexSheet* sales = book->GetWorksheet(L"Sales");
            ASSERT_NE(sales, nullptr);
            EXPECT_EQ(ChartObjectCount(*sales), 1);
            // An unknown name gives nullptr, not a failure.
            EXPECT_EQ(sales->ChartObjects(L"Nothing"), nullptr);
            // The lookup name differs from the stored one only in letter case.
            CVexChartObject* trend = sales->ChartObjects(L"revenuetrend");  // letter case ignored
            ASSERT_NE(trend, nullptr);
            CVexChart* chart = trend->Chart();
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(V_I4(&GetProperty(*chart, "ChartType").Raw()), kLine);
            EXPECT_FALSE(chart->ChartType(kPie)) << "a chart read from the file keeps its type";
            EXPECT_EQ(ChartSheetNames(*book), std::vector<std::wstring>{L"Revenue Chart"});
            std::vector<CVexChart*> charts;
            book->GetCharts(charts);
            // charts[0] is the chart sheet named Revenue Chart, whose type differs from the
            // embedded one.
            EXPECT_EQ(V_I4(&GetProperty(*charts[0], "ChartType").Raw()), kColumnClustered);
            EXPECT_TRUE(trend->SetName(L"Trend"));
            ASSERT_TRUE(book->Save());
        }
        BookPtr book(OpenOrFail(path));
        ASSERT_NE(book, nullptr);
        CVexSheet* sales = book->GetWorksheet(L"Sales");
        ASSERT_NE(sales, nullptr);
        CVexChartObject* trend = sales->ChartObjects(L"Trend");
        ASSERT_NE(trend, nullptr);
        // Deleting drops the count to 0. The wrapper still held in trend then fails on GetName and
        // on a second Delete.
        EXPECT_TRUE(trend->Delete());
        EXPECT_EQ(ChartObjectCount(*sales), 0);
        std::wstring name;
        EXPECT_FALSE(trend->GetName(name)) << "the object of a deleted chart answers nothing";
        EXPECT_FALSE(trend->Delete());
    }
}

TEST_F(ChartsLiveTest, NewChartsMoveBetweenWorksheetsAndChartSheets) {
    const std::wstring path = CopyFixture(L"openpyxl_chartsheet.xlsx", ScratchDir(L"charts-moved"));
    BookPtr book(OpenOrFail(path));
    ASSERT_NE(book, nullptr);
    CVexSheet* sales = book->GetWorksheet(L"Sales");
    ASSERT_NE(sales, nullptr);

    // Shapes.AddChart(Type, Left, Top, Width, Height).
    Variant shapes = Get(sales->GetDispatch(), L"Shapes").value;
    ASSERT_EQ(shapes.Type(), VT_DISPATCH);
    // The arguments are in the order Type, Left, Top, Width, Height. The result is the new chart
    // object.
    auto added = Method(V_DISPATCH(&shapes.Raw()), L"AddChart",
                        {Variant::Long(kPie), Variant::Double(10), Variant::Double(20), Variant::Double(300),
                         Variant::Double(200)});
    ASSERT_EQ(added.hr, S_OK) << Utf8(added.description);
    // Two counts the file's own chart plus the new one.
    EXPECT_EQ(ChartObjectCount(*sales), 2);
    Variant left = Get(V_DISPATCH(&added.value.Raw()), L"Left").value;
    EXPECT_EQ(V_R8(&left.Raw()), 10.0);
    Variant chart = Get(V_DISPATCH(&added.value.Raw()), L"Chart").value;
    ASSERT_EQ(chart.Type(), VT_DISPATCH);
    EXPECT_EQ(V_I4(&Get(V_DISPATCH(&chart.Raw()), L"ChartType").value.Raw()), kPie);

    // Moves the chart onto a new chart sheet named Pie. The returned object is the chart in its
    // new place and is used for the way back.
    auto moved = Method(V_DISPATCH(&chart.Raw()), L"Location", {Variant::Long(kNewSheet), Variant::Text(L"Pie")});
    ASSERT_EQ(moved.hr, S_OK) << Utf8(moved.description);
    EXPECT_EQ(ChartObjectCount(*sales), 1);
    EXPECT_EQ(ChartSheetNames(*book), (std::vector<std::wstring>{L"Revenue Chart", L"Pie"}));
    // The dispatch pointer of the old embedded chart now refuses calls.
    EXPECT_NE(Get(V_DISPATCH(&chart.Raw()), L"ChartType").hr, S_OK) << "the embedded chart has moved away";

    // Moving the Pie chart back onto Sales removes its chart sheet and raises the count to 2
    // again.
    auto back = Method(V_DISPATCH(&moved.value.Raw()), L"Location", {Variant::Long(kEmbedded), Variant::Text(L"Sales")});
    ASSERT_EQ(back.hr, S_OK) << Utf8(back.description);
    EXPECT_EQ(ChartObjectCount(*sales), 2);
    EXPECT_EQ(ChartSheetNames(*book), std::vector<std::wstring>{L"Revenue Chart"});
    EXPECT_EQ(V_I4(&Get(V_DISPATCH(&back.value.Raw()), L"ChartType").value.Raw()), kPie);

    // A chart read from the file stays where it is.
    std::vector<CVexChart*> charts;
    book->GetCharts(charts);
    ASSERT_EQ(charts.size(), 1u);
    // The chart from the file refuses both Location and a ChartType put with an error HRESULT.
    EXPECT_NE(Method(charts[0]->GetDispatch(), L"Location", {Variant::Long(kEmbedded), Variant::Text(L"Sales")}).hr,
              S_OK);
    EXPECT_NE(Put(charts[0]->GetDispatch(), L"ChartType", Variant::Long(12345)).hr, S_OK);
}
