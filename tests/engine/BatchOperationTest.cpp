/*
 * Tests BatchOperation's block format: Save writes the header, the type code, the common keys and
 * the end line, and Load gives each line to ParseField while reading the common keys itself until
 * the exact end line.
 */
#include "engine/BatchOperation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Records every line it is given and forwards none to the base.
class RecordingOperation : public BatchOperation {
public:
    std::vector<std::string> lines;

protected:
    void ParseField(std::string_view line) override { lines.emplace_back(line); }
};

}  // namespace

TEST(BatchOperation, SavesDefaultsWithEmptyValuesAlone) {
    std::ostringstream out;
    BatchOperation().Save(out);
    // The default type code is 0, and empty values still write their key.
    EXPECT_EQ(out.str(), "[Operation]\r\n0\r\nApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n");
}

TEST(BatchOperation, LoadGivesEveryLineToTheClassAndTheCommonKeysToTheBase) {
    std::istringstream in("ApplyToObject:1abc\r\nSheetName: Data\r\nRange:B2:D4\r\nRange :A1\r\n"
                          "[End Operation]\r\nApplyToObject:0\r\n");
    RecordingOperation operation;
    operation.Load(in);
    // The four lines before the end line reach ParseField; the line after it is never read.
    EXPECT_EQ(operation.lines.size(), 4u);
    // Only the leading digits of 1abc count.
    EXPECT_EQ(operation.GetApplyToObject(), 1);
    EXPECT_EQ(operation.GetSheetName(), L" Data");  // values are verbatim
    // Range with a space before the colon is not the Range key, so B2:D4 stays.
    EXPECT_EQ(operation.GetRange(), L"B2:D4");
}

TEST(BatchOperation, OnlyTheExactEndLineEndsTheBlock) {
    // A lowercase end line or one with a trailing space does not end the block, so every line is
    // read to the end of the stream and the last SheetName wins.
    std::istringstream in("[end operation]\nSheetName:A\n[End Operation] \n[Operation]\n7\nSheetName:B\n");
    BatchOperation operation;
    EXPECT_TRUE(operation.Load(in));
    EXPECT_EQ(operation.GetSheetName(), L"B");
    EXPECT_TRUE(in.eof());
}
