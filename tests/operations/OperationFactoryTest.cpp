/*
 * Checks that the factory turns type code 7 into a Replace operation with no pairs, look-at and
 * search order 1, match case on and apply-to-object 0, and returns null for codes that name no
 * operation, negatives included.
 */
#include "operations/OperationFactory.h"

#include "operations/BatchOperationReplace.h"

#include <gtest/gtest.h>

TEST(CreateOperation, BuildsReplaceWithItsDefaults) {
    std::unique_ptr<BatchOperation> operation = CreateOperation(7);
    auto* replace = dynamic_cast<BatchOperationReplace*>(operation.get());
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->GetTypeCode(), 7);
    EXPECT_STREQ(replace->GetTypeName(), L"Replace");
    EXPECT_TRUE(replace->GetPairs().empty());
    EXPECT_EQ(replace->GetLookAt(), 1);
    EXPECT_EQ(replace->GetSearchOrder(), 1);
    EXPECT_TRUE(replace->GetMatchCase());
    EXPECT_EQ(replace->GetApplyToObject(), 0);
}

TEST(CreateOperation, RefusesCodesThatNameNoOperation) {
    for (int code : {0, 5, 8, 11, 100, -1, -7}) EXPECT_EQ(CreateOperation(code), nullptr) << code;
}
