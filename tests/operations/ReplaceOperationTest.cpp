#include "operations/BatchOperationReplace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

void Load(BatchOperationReplace& operation, const std::string& body) {
    std::istringstream in(body);
    operation.Load(in);
}

}  // namespace

TEST(ReplaceOperation, WritesPairsThenItsKeysThenTheCommonKeys) {
    BatchOperationReplace operation;
    operation.AddPair(L"old", L"new");
    operation.AddPair(L"gone", L"");
    operation.AddPair(L"", L"filled");
    operation.SetLookAt(BatchOperationReplace::kLookAtPart);
    operation.SetMatchCase(false);
    std::ostringstream out;
    operation.Save(out);
    EXPECT_EQ(out.str(),
              "[Operation]\r\n7\r\nold|replacement:new\r\ngone|replacement:\r\n|replacement:filled\r\n"
              "LookAt:2\r\nSearchOrder:1\r\nMatchCase:0\r\n"
              "ApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n");
}

TEST(ReplaceOperation, ReadsPairsSplitAtTheFirstMarker) {
    BatchOperationReplace operation;
    Load(operation, "a|replacement:b|replacement:c\r\nx|replacement:\r\nno marker\r\n"
                    "|Replacement:y\r\n[End Operation]\r\n");
    const auto& pairs = operation.GetPairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].Value, L"a");
    EXPECT_EQ(pairs[0].Replacement, L"b|replacement:c");
    EXPECT_EQ(pairs[1].Value, L"x");
    EXPECT_EQ(pairs[1].Replacement, L"");
}

TEST(ReplaceOperation, MatchCaseIsTrueOnlyForOne) {
    BatchOperationReplace operation;
    for (const char* value : {"-1", "2", "", "yes", "1x"}) {
        Load(operation, std::string("MatchCase:") + value + "\n[End Operation]\n");
        EXPECT_EQ(operation.GetMatchCase(), value == std::string("1x")) << value;
    }
}

TEST(ReplaceOperation, KeysWinOverPairsAndIntegersAreLeading) {
    BatchOperationReplace operation;
    Load(operation, "LookAt:2|replacement:x\r\nSearchOrder:2rows\r\nSheetName:S|replacement:T\r\n"
                    "[End Operation]\r\n");
    EXPECT_EQ(operation.GetLookAt(), 2);
    EXPECT_EQ(operation.GetSearchOrder(), 2);
    // A line the base knows is still a pair for this class.
    ASSERT_EQ(operation.GetPairs().size(), 1u);
    EXPECT_EQ(operation.GetPairs()[0].Value, L"SheetName:S");
    EXPECT_EQ(operation.GetSheetName(), L"S|replacement:T");
}

TEST(ReplaceOperation, LoadingAppendsToThePairsAlreadyThere) {
    BatchOperationReplace operation;
    operation.AddPair(L"first", L"1");
    Load(operation, "second|replacement:2\n[End Operation]\n");
    ASSERT_EQ(operation.GetPairs().size(), 2u);
    EXPECT_EQ(operation.GetPairs()[0].Value, L"first");
    EXPECT_EQ(operation.GetPairs()[1].Value, L"second");
}
