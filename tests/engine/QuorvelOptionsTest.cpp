/*
 * Checks the settings a newly built CQuorvelOptions reports, and that its default format depends
 * on the version number given to the constructor.
 */
#include "engine/QuorvelOptions.h"

#include <gtest/gtest.h>

TEST(QuorvelOptions, StartsWithTheDocumentedDefaults) {
    const CQuorvelOptions options(12);
    EXPECT_EQ(options.GetFolderSaveFlag(), 0);
    EXPECT_EQ(options.GetSaveFolder(), L"");
    EXPECT_EQ(options.GetCreateConflict(), 0);
    EXPECT_EQ(options.GetErrorAction(), 1);
    EXPECT_TRUE(options.GetTextTab());
    // Tab is the only delimiter switched on; the other four flags are joined with OR so that one
    // check covers them all.
    EXPECT_FALSE(options.GetTextComma() || options.GetTextSpace() || options.GetTextSemicolon() ||
                 options.GetTextConsecutive());
    EXPECT_EQ(options.GetTextQualifier(), 1);
    EXPECT_EQ(options.GetTextStartRow(), 1u);
    EXPECT_EQ(options.GetDefaultFormat(), 50);
}

TEST(QuorvelOptions, DefaultFormatFollowsTheSpreadsheetVersion) {
    EXPECT_EQ(CQuorvelOptions(11).GetDefaultFormat(), 56);
    EXPECT_EQ(CQuorvelOptions(16).GetDefaultFormat(), 50);
    // The default constructor reports the same format as version 11, while versions 12 and 16 both
    // give 50.
    EXPECT_EQ(CQuorvelOptions().GetDefaultFormat(), 56);
}
