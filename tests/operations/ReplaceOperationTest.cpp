/*
 * Checks that the factory builds the Replace operation only for code 7, and how Load reads pair
 * lines and keyed settings from text.
 */
#include "operations/BatchOperationReplace.h"
#include "operations/OperationFactory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The body is a narrow string, and its lines may end in "\r\n" or "\n".
void Load(BatchOperation& operation, const std::string& body) {
    std::istringstream in(body);
    operation.Load(in);
}

}  // namespace

TEST(ReplaceOperation, TheFactoryMakesItForCodeSevenOnly) {
    auto operation = CreateOperation(7);
    ASSERT_NE(dynamic_cast<BatchOperationReplace*>(operation.get()), nullptr);
    EXPECT_STREQ(operation->GetTypeName(), L"Replace");
    for (int code : {0, 5, 8, 11, -1}) EXPECT_EQ(CreateOperation(code), nullptr) << code;
}

// Load appends to any pair already present. A line splits at the first "|replacement:", so later
// markers stay in the replacement. An empty replacement is kept. The capitalised "|Replacement:"
// line adds no pair, which leaves three.
TEST(ReplaceOperation, PairsSplitAtTheFirstMarkerAndAppendToThoseThere) {
    BatchOperationReplace operation;
    operation.AddPair(L"first", L"1");
    Load(operation, "a|replacement:b|replacement:c\r\nx|replacement:\r\n|Replacement:y\r\n[End Operation]\r\n");
    const auto& pairs = operation.GetPairs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].Value, L"first");
    EXPECT_EQ(pairs[1].Value + L"=>" + pairs[1].Replacement, L"a=>b|replacement:c");
    EXPECT_EQ(pairs[2].Value + L"=>" + pairs[2].Replacement, L"x=>");
}

// A line holding the marker counts as a pair even when it starts with a key, so LookAt keeps its
// default. "2rows" still gives a search order of 2. MatchCase is true only for "1". Each round
// resets it to true, so every false value comes from that round's Load.
TEST(ReplaceOperation, PairsWinOverKeysTheyBeginWithAndMatchCaseIsTrueOnlyForOne) {
    BatchOperationReplace operation;
    Load(operation, "LookAt:2|replacement:x\r\nSearchOrder:2rows\r\nMatchCase:1\r\n[End Operation]\r\n");
    EXPECT_EQ(operation.GetLookAt(), BatchOperationReplace::kLookAtWhole);  // the pair's line set nothing
    EXPECT_EQ(operation.GetSearchOrder(), 2);
    EXPECT_TRUE(operation.GetMatchCase());
    ASSERT_EQ(operation.GetPairs().size(), 1u);
    EXPECT_EQ(operation.GetPairs()[0].Value, L"LookAt:2");
    for (const char* value : {"-1", "2", ""}) {
        Load(operation, std::string("MatchCase:") + value + "\n");
        EXPECT_FALSE(operation.GetMatchCase()) << value;
        operation.SetMatchCase(true);
    }
}
