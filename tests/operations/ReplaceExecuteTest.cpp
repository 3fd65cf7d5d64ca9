// What Replace sends to the spreadsheet application, against a scripted
// in-process object tree: the calls, their order and their argument types.
#include "operations/BatchOperationReplace.h"

#include "automation/Arguments.h"
#include "automation/FakeExcel.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"

#include <gtest/gtest.h>

namespace {

// Builds a scripted application and opens a book before each test. Every put of DisplayAlerts,
// each Replace and each Save is recorded as text in one journal. Before calling Execute, tests set
// alertsBefore, replaceResult and saveResult to choose what the fakes answer.
class ReplaceExecuteTest : public testing::Test {
protected:
    void SetUp() override {
        // One journal across the objects, so that the order shows.
        excel.application.On(L"DisplayAlerts", [this](const fake::Call& call, VARIANT* result) {
            if (call.flags & DISPATCH_PROPERTYPUT) {
                journal.push_back(call.Arg(0).Value().boolVal ? L"alerts on" : L"alerts off");
            } else {
                *result = MakeVariantBoolArg(alertsBefore);
            }
            return S_OK;
        });
        // The three possible targets share one handler. It logs the target's label and the first
        // two arguments as "what>with", then returns replaceResult, so a test can make every
        // replacement fail at once.
        for (fake::Dispatch* target : {&excel.filledCells, &excel.emptyCells, &excel.range}) {
            target->On(L"Replace", [this, target](const fake::Call& call, VARIANT*) {
                journal.push_back(Label(*target) + L" " + call.Arg(0).Text() + L">" + call.Arg(1).Text());
                return replaceResult;
            });
        }
        excel.book.On(L"Save", [this](const fake::Call&, VARIANT*) {
            journal.push_back(L"save");
            return saveResult;
        });
        // Path and Name together make the book's full path, "C:\data\book.xlsx", which appears in
        // the save error message.
        excel.book.Answer(L"Path", TextToVariant(L"C:\\data"));
        excel.book.Answer(L"Name", TextToVariant(L"book.xlsx"));
    }

    // Tells the targets apart by address. Anything that is neither cell collection is reported as
    // the range.
    std::wstring Label(const fake::Dispatch& target) const {
        if (&target == &excel.filledCells) return L"Data!cells";
        if (&target == &excel.emptyCells) return L"Blank!cells";
        return L"Data!range";
    }

    fake::Excel excel;
    // Members are constructed in declaration order, so excel exists before application takes its
    // reference and before book is opened through it.
    CVexApplication application{excel.NewApplicationReference()};
    CVexBook* book = application.Open(L"C:\\data\\book.xlsx");
    BatchOperationReplace operation;
    std::vector<std::wstring> journal;
    bool alertsBefore = true;
    HRESULT replaceResult = S_OK;
    HRESULT saveResult = S_OK;
};

}  // namespace

// Pairs run in the order they were added, between switching alerts off and putting the saved
// setting back, and the book is saved last. For a whole-book target, only the sheet holding values
// receives Replace, so empty cells get no call.
TEST_F(ReplaceExecuteTest, PairsGoInOrderWithAlertsOffThenTheSettingReturnsAndTheBookIsSaved) {
    operation.AddPair(L"x", L"y");
    operation.AddPair(L"y", L"");
    operation.SetLookAt(BatchOperationReplace::kLookAtPart);
    operation.SetSearchOrder(BatchOperationReplace::kByColumns);
    operation.SetMatchCase(false);

    EXPECT_TRUE(operation.Execute(*book));

    // Only the sheet holding values is a target when the whole book is.
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"alerts off", L"Data!cells x>y", L"Data!cells y>", L"alerts on",
                                                  L"save"}));
    // The last Replace on the Data cells must carry exactly six arguments. Here the two search
    // settings arrive as 4-byte integers equal to 2, and the flags as booleans.
    const fake::Call& replace = *excel.filledCells.LastCall(L"Replace");
    ASSERT_EQ(replace.slots.size(), 6u);
    EXPECT_EQ(replace.Arg(0).Type(), VT_BSTR);
    EXPECT_EQ(replace.Arg(1).Type(), VT_BSTR);
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(replace.Arg(i).Type(), VT_I4);
        EXPECT_EQ(replace.Arg(i).Value().lVal, 2);
    }
    for (std::size_t i : {4u, 5u}) {
        EXPECT_EQ(replace.Arg(i).Type(), VT_BOOL);
        EXPECT_EQ(replace.Arg(i).Value().boolVal, 0) << "MatchCase and MatchByte are off";
    }
}

// With no pairs nothing is replaced, yet alerts are still switched and the book is saved. Because
// alerts were off beforehand, the restore writes "off" a second time.
TEST_F(ReplaceExecuteTest, WithoutPairsItStillSwitchesAlertsAndSavesAndAnAlertsOffSettingStays) {
    alertsBefore = false;
    EXPECT_TRUE(operation.Execute(*book));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"alerts off", L"alerts off", L"save"}));
}

// The same operation runs twice and the journal keeps growing. A named sheet sends Replace to that
// sheet's cells. Back on the whole book with a range set, the replacement goes to the Data sheet's
// range instead of its cells.
TEST_F(ReplaceExecuteTest, TheNamedSheetAndTheRangeChooseWhereItReplaces) {
    operation.AddPair(L"a", L"b");
    operation.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    operation.SetSheetName(L"Blank");  // a named sheet is a target even when empty
    operation.Execute(*book);
    operation.SetApplyToObject(BatchOperation::kApplyToWorkbook);
    operation.SetRange(L"B2:C3");
    operation.Execute(*book);

    EXPECT_EQ(journal, (std::vector<std::wstring>{L"alerts off", L"Blank!cells a>b", L"alerts on", L"save",
                                                  L"alerts off", L"Data!range a>b", L"alerts on", L"save"}));
    // The range address reaches the sheet's Range property unchanged, as text.
    EXPECT_EQ(excel.filledSheet.LastCall(L"Range")->Arg(0).Text(), L"B2:C3");
}

// A failing Replace neither stops the later pairs nor changes the result or the error text. Only a
// failing Save makes Execute return false. Its message carries the book's full path and ends in a
// newline.
TEST_F(ReplaceExecuteTest, FailedReplacementsAreSilentButAFailedSaveFailsTheOperation) {
    operation.AddPair(L"a", L"b");
    operation.AddPair(L"c", L"d");
    replaceResult = DISP_E_EXCEPTION;
    EXPECT_TRUE(operation.Execute(*book));
    EXPECT_EQ(excel.filledCells.CallCount(L"Replace"), 2);
    EXPECT_EQ(operation.GetErrorText(), L"");

    saveResult = DISP_E_EXCEPTION;
    EXPECT_FALSE(operation.Execute(*book));
    EXPECT_EQ(operation.GetErrorText(), L"Can not save workbook [C:\\data\\book.xlsx]\n");
    // The journal ends with "alerts on" and then "save".
    EXPECT_EQ(journal.back(), L"save");
    EXPECT_EQ(journal[journal.size() - 2], L"alerts on") << "alerts come back before the save";
}
