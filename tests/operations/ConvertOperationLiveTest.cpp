// The conversion operation on real workbooks in the substitute server: the
// error text of each way a conversion can fail, and Skip.
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "operations/BatchOperationConvert.h"
#include "support/TestPaths.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ConvertLive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(application_.IsValid());
        folder_ = testsupport::ScratchDir(L"convert-live-" + std::to_wstring(++run_));
        source_ = testsupport::CopyFixture(L"openpyxl_simple.xlsx", folder_);
    }
    void TearDown() override { application_.Quit(); }

    // Runs the operation on a fresh open of the source; the error text then.
    bool Run(BatchOperationConvert& operation) {
        std::unique_ptr<CVexBook> book(application_.Open(source_));
        EXPECT_TRUE(book);
        return book && operation.Execute(*book);
    }

    static inline int run_ = 0;
    CVexApplication application_;
    std::wstring folder_, source_;
};

}  // namespace

TEST_F(ConvertLive, EveryFailureSaysWhatFailedAndWhere) {
    BatchOperationConvert convert;
    convert.SetOperationFlag(99);
    EXPECT_FALSE(Run(convert));
    EXPECT_EQ(convert.GetErrorText(), L"Output format 99 is not a format this operation can save in\n");

    convert.SetOperationFlag(6);
    convert.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    convert.SetSheetName(L"Nowhere");
    EXPECT_FALSE(Run(convert));
    EXPECT_EQ(convert.GetErrorText(), L"No worksheet named [Nowhere] to convert\n");

    convert.SetSheetName(L"Inventory");
    EXPECT_TRUE(Run(convert));
    EXPECT_EQ(convert.GetErrorText(), L"");
}
