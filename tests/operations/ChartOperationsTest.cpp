// The Chart and Sheet/Chart Remove operations' blocks in the project file.
#include "operations/BatchOperationChart.h"
#include "operations/BatchOperationSheetRemove.h"
#include "operations/OperationFactory.h"
#include "support/OperationBlocks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::SavedBlock;
using testsupport::LoadBlock;

}  // namespace

// Codes 9 and 10 build the chart and the removal. A new chart starts at location 1, plot-by 2 and
// chart type 4, and a new removal has remove type 0 and an empty name.
TEST(ChartOperations, TheFactoryMakesBothWithTheirDefaults) {
    auto chart = CreateOperation(9);
    auto* made = dynamic_cast<BatchOperationChart*>(chart.get());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeName(), L"Chart");
    EXPECT_EQ(made->GetLocation(), 1);
    EXPECT_EQ(made->GetPlotBy(), 2);
    EXPECT_EQ(made->GetChartType(), 4);
    EXPECT_EQ(made->GetLeft() + made->GetTop() + made->GetWidth() + made->GetHeight(), 0);

    auto remove = CreateOperation(10);
    auto* removal = dynamic_cast<BatchOperationSheetRemove*>(remove.get());
    ASSERT_NE(removal, nullptr);
    EXPECT_STREQ(removal->GetTypeName(), L"Sheet/Chart Remove");
    EXPECT_EQ(removal->GetRemoveType(), 0);
    EXPECT_TRUE(removal->GetRemoveName().empty());
}

TEST(ChartOperations, ChartKeysAreWrittenInOrderAndReadBack) {
    BatchOperationChart chart;
    chart.SetPlotBy(1);
    chart.SetLocation(2);
    chart.SetLeft(10);
    chart.SetTop(20);
    chart.SetWidth(300);
    chart.SetHeight(200);
    chart.SetChartName(L"Ums\u00e4tze");
    chart.SetChartType(-4100);
    chart.SetSheetName(L"Sales");
    chart.SetRange(L"A1:C5");
    const std::string block = SavedBlock(chart);
    EXPECT_EQ(block,
              "[Operation]\r\n9\r\nPlotBy:1\r\nLocation:2\r\nLeft:10\r\nTop:20\r\nWidth:300\r\nHeight:200\r\n"
              "ChartName:Ums\xe4tze\r\nChartType:-4100\r\nApplyToObject:0\r\nSheetName:Sales\r\nRange:A1:C5\r\n"
              "[End Operation]\r\n");

    // Loading the saved block and saving again must give the same bytes, and the 0xE4 byte must
    // come back as the same wide character.
    BatchOperationChart read;
    LoadBlock(read, block);
    EXPECT_EQ(SavedBlock(read), block);
    EXPECT_EQ(read.GetChartName(), L"Ums\u00e4tze");
}

TEST(ChartOperations, RemovalKeysRoundTripAndALongNameIsCut) {
    BatchOperationSheetRemove removal;
    removal.SetRemoveType(3);
    removal.SetRemoveName(L"Chart 1");
    const std::string block = SavedBlock(removal);
    EXPECT_EQ(block,
              "[Operation]\r\n10\r\nRemoveType:3\r\nRemoveName:Chart 1\r\nApplyToObject:0\r\nSheetName:\r\nRange:\r\n"
              "[End Operation]\r\n");
    BatchOperationSheetRemove read;
    LoadBlock(read, block);
    EXPECT_EQ(SavedBlock(read), block);

    // A stored name of 300 characters is cut to its first 255 when loaded.
    LoadBlock(read, "[Operation]\r\n10\r\nRemoveName:" + std::string(300, 'x') + "\r\n[End Operation]\r\n");
    EXPECT_EQ(read.GetRemoveName(), std::wstring(255, L'x'));
}
