// Which worksheets and ranges of a real workbook an operation applies to,
// through the spreadsheet application (the substitute server in tests).
#include "engine/BatchOperation.h"

#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexRange.h"
#include "automation/VexSheet.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TargetedOperation : public BatchOperation {
public:
    using BatchOperation::GetTargetRanges;
    using BatchOperation::GetTargetSheets;
};

std::vector<std::wstring> SheetNames(const std::vector<CVexSheet*>& sheets) {
    std::vector<std::wstring> names;
    for (CVexSheet* sheet : sheets) {
        std::wstring name;
        sheet->GetName(name);
        names.push_back(name);
    }
    return names;
}

// One application for every test here: starting it costs a second.
class TargetSelection : public testing::Test {
protected:
    static void SetUpTestSuite() { s_application = new CVexApplication(); }
    static void TearDownTestSuite() {
        s_application->Quit();
        delete s_application;
    }

    void SetUp() override {
        if (!s_application->IsValid()) GTEST_SKIP() << "the spreadsheet application cannot be started";
        const std::wstring dir = testsupport::ScratchDir(L"target-selection");
        // Start, Blank (no cells at all) and End, in this order.
        m_book = s_application->Open(testsupport::CopyFixture(L"openpyxl_empty_sheet.xlsx", dir));
        if (!m_book) GTEST_SKIP() << "the spreadsheet application cannot open the fixture workbook";
    }
    void TearDown() override { delete m_book; }  // closes the workbook unsaved

    static CVexApplication* s_application;
    CVexBook* m_book = nullptr;
    TargetedOperation m_operation;
    std::vector<CVexSheet*> m_sheets;
    std::vector<CVexRange*> m_ranges;
};

CVexApplication* TargetSelection::s_application = nullptr;

}  // namespace

TEST_F(TargetSelection, SheetsAreTheNonEmptyOnesOrTheNamedOneEvenWhenEmpty) {
    m_sheets.push_back(nullptr);  // the list is replaced, not appended to
    EXPECT_TRUE(m_operation.GetTargetSheets(*m_book, m_sheets));
    EXPECT_EQ(SheetNames(m_sheets), (std::vector<std::wstring>{L"Start", L"End"}));

    m_operation.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    m_operation.SetSheetName(L"Blank");
    m_operation.GetTargetSheets(*m_book, m_sheets);
    EXPECT_EQ(SheetNames(m_sheets), (std::vector<std::wstring>{L"Blank"}));
}

TEST_F(TargetSelection, NoNameAMissingNameOrAnUnknownModeSelectsNothing) {
    m_operation.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    for (const wchar_t* name : {L"", L"Missing"}) {
        m_operation.SetSheetName(name);
        EXPECT_TRUE(m_operation.GetTargetSheets(*m_book, m_sheets));
        EXPECT_TRUE(m_sheets.empty()) << name;
    }
    m_operation.SetApplyToObject(2);
    m_operation.SetSheetName(L"Start");
    m_operation.GetTargetSheets(*m_book, m_sheets);
    EXPECT_TRUE(m_sheets.empty());
}

TEST_F(TargetSelection, RangesAreTheNamedRangeOrEveryCellAndNothingForARejectedText) {
    m_operation.SetRange(L"B2:C3");
    EXPECT_TRUE(m_operation.GetTargetRanges(*m_book, m_ranges));
    ASSERT_EQ(m_ranges.size(), 2u);
    EXPECT_EQ(m_ranges[0]->Count(), 4);
    EXPECT_EQ(SheetNames({m_ranges[0]->GetSheet(), m_ranges[1]->GetSheet()}),
              (std::vector<std::wstring>{L"Start", L"End"}));

    m_operation.SetRange(L"");
    m_operation.GetTargetRanges(*m_book, m_ranges);
    ASSERT_EQ(m_ranges.size(), 2u);
    // Every cell of a sheet is more than a 32-bit count can hold; its rows are not.
    ASSERT_NE(m_ranges[0]->Rows(), nullptr);
    EXPECT_GT(m_ranges[0]->Rows()->Count(), 4);

    m_operation.SetRange(L"not a range");
    EXPECT_TRUE(m_operation.GetTargetRanges(*m_book, m_ranges));
    EXPECT_TRUE(m_ranges.empty());
}
