#include "engine/BatchOperation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Sees every line but recognises only its own key, and does not forward
// anything to the base.
class RecordingOperation : public BatchOperation {
public:
    int GetTypeCode() const override { return 42; }
    std::vector<std::string> lines;

protected:
    void ParseField(std::string_view line) override { lines.emplace_back(line); }
    void WriteFields(std::ostream& out) const override { out << "Own:1\r\n"; }
};

std::string Saved(const BatchOperation& operation) {
    std::ostringstream out;
    EXPECT_TRUE(operation.Save(out));
    return out.str();
}

}  // namespace

TEST(BatchOperation, SavesTheBlockWithDefaultsExactly) {
    BatchOperation base;
    EXPECT_EQ(base.GetTypeCode(), 0);
    EXPECT_STREQ(base.GetTypeName(), L"Null");
    EXPECT_EQ(Saved(base), "[Operation]\r\n0\r\nApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n");

    RecordingOperation derived;
    derived.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    derived.SetSheetName(L"Data");
    derived.SetRange(L"A1:C9");
    EXPECT_EQ(Saved(derived),
              "[Operation]\r\n42\r\nOwn:1\r\nApplyToObject:1\r\nSheetName:Data\r\nRange:A1:C9\r\n"
              "[End Operation]\r\n");
}

TEST(BatchOperation, LoadGivesEveryLineToTheClassAndTheCommonKeysToTheBase) {
    std::istringstream in("Own:1\r\nApplyToObject:1abc\r\nSheetName: Data\r\nRange:B2:D4\r\n"
                          "[End Operation]\r\nApplyToObject:0\r\n");
    RecordingOperation operation;
    EXPECT_TRUE(operation.Load(in));
    EXPECT_EQ(operation.lines,
              (std::vector<std::string>{"Own:1", "ApplyToObject:1abc", "SheetName: Data", "Range:B2:D4"}));
    EXPECT_EQ(operation.GetApplyToObject(), 1);
    EXPECT_EQ(operation.GetSheetName(), L" Data");  // the value is verbatim
    EXPECT_EQ(operation.GetRange(), L"B2:D4");
}

TEST(BatchOperation, KeysNeedTheirColonAndValuesTheirDigits) {
    std::istringstream in("ApplyToObject:1\nApplyToObject2\nSheetName\nRange :A1\n[End Operation]\n");
    BatchOperation operation;
    operation.Load(in);
    EXPECT_EQ(operation.GetApplyToObject(), 1);
    EXPECT_EQ(operation.GetSheetName(), L"");
    EXPECT_EQ(operation.GetRange(), L"");

    std::istringstream letters("ApplyToObject:x1\n");
    operation.Load(letters);
    EXPECT_EQ(operation.GetApplyToObject(), 0);
}

TEST(BatchOperation, OnlyTheExactEndLineEndsTheBlock) {
    std::istringstream in("[end operation]\nSheetName:A\n[End Operation] \nRange:A1\n[Operation]\n7\n"
                          "SheetName:B\n");
    BatchOperation operation;
    EXPECT_TRUE(operation.Load(in));
    EXPECT_EQ(operation.GetSheetName(), L"B");
    EXPECT_EQ(operation.GetRange(), L"A1");
    EXPECT_TRUE(in.eof());
}

TEST(BatchOperation, ReportErrorAppendsFormattedLines) {
    BatchOperation operation;
    operation.ReportError(L"Error in font name [%s] setting\n", L"Ärial");
    operation.ReportError(L"Error in font size [%d] setting\n", 7);
    EXPECT_EQ(operation.GetErrorText(), L"Error in font name [Ärial] setting\nError in font size [7] setting\n");
}
