// The font and document-property wrappers and the error texts of the
// Formula, Font and Properties operations, against the substitute server
// started by COM.
#include "automation/VexDocumentProperty.h"
#include "automation/VexFont.h"
#include "operations/BatchOperationFont.h"
#include "operations/BatchOperationFormula.h"
#include "operations/BatchOperationProperties.h"
#include "LiveServer.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using livetest::BookPtr;

class OperationsLive : public livetest::LiveServerTest {
protected:
    // Copies a fixture into a scratch folder before opening it, so a test's changes fall on the
    // copy.
    BookPtr OpenCopy(const std::wstring& fixture) {
        return BookPtr(OpenOrFail(testsupport::CopyFixture(fixture, testsupport::ScratchDir(L"operations-live"))));
    }
};

// Counts the line ends, which tells how many messages an error text holds.
std::size_t LineCount(const std::wstring& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\n')); }

TEST_F(OperationsLive, FontWrapperReadsBackTheNameTheApplicationKeeps) {
    BookPtr book = OpenCopy(L"openpyxl_simple.xlsx");
    ASSERT_TRUE(book);
    CVexFont* font = book->GetWorksheet(1)->Range(L"A1:B2")->Font();
    ASSERT_NE(font, nullptr);
    // The name is set in lower case and read back, as a narrow string, in the spelling the
    // application keeps.
    ASSERT_TRUE(font->SetFontName(L"courier new"));
    EXPECT_STREQ(font->GetFontName(), "Courier New");
    EXPECT_TRUE(font->Size(13.5));
    EXPECT_TRUE(font->Underline(-4119));
    EXPECT_FALSE(font->Underline(77));
    // A family the application rejects fails and leaves the earlier name in place.
    EXPECT_FALSE(font->SetFontName(L"No Such Font Family"));
    EXPECT_STREQ(font->GetFontName(), "Courier New");
    // The size is read as a raw property to show that it was stored as a double of 13.5 and not
    // rounded.
    const auto size = livetest::GetProperty(*font, "Size");
    ASSERT_EQ(size.Type(), VT_R8);
    EXPECT_EQ(V_R8(&size.Raw()), 13.5);
}

TEST_F(OperationsLive, DocumentPropertiesRefuseAnotherTypeAndAddNothingUnknown) {
    BookPtr book = OpenCopy(L"lo_styled.xlsx");
    ASSERT_TRUE(book);
    CVexDocumentProperty* properties = book->BuiltinDocumentProperties();
    ASSERT_NE(properties, nullptr);
    std::wstring text;
    ASSERT_TRUE(properties->GetPropertyText(L"Company", text));
    EXPECT_EQ(text, L"Acme Fixtures Ltd");

    // Property names match without regard to case.
    EXPECT_TRUE(properties->SetProperty(L"hyperlink base", L"https://example.org/", 4));
    ASSERT_TRUE(properties->GetPropertyText(L"Hyperlink Base", text));
    EXPECT_EQ(text, L"https://example.org/");
    // A date property is not a string property; a name that is not built in
    // goes to Add, which built-in properties refuse.
    EXPECT_FALSE(properties->SetProperty(L"Creation Date", L"2020-01-01", 4));
    EXPECT_FALSE(properties->SetProperty(L"No such property", L"x", 4));
    EXPECT_FALSE(properties->SetProperty(L"Title", nullptr, 4));
}

TEST_F(OperationsLive, EachFailingOperationSaysWhatFailedAndWhere) {
    BookPtr book = OpenCopy(L"openpyxl_simple.xlsx");
    ASSERT_TRUE(book);

    BatchOperationFont font;
    font.SetOperationFlag(63);
    font.SetName(L"No Such Font Family");
    EXPECT_FALSE(font.Execute(*book));
    // Flag 63 includes the name, so the unknown family fails first and the message names it.
    EXPECT_EQ(font.GetErrorText(), L"Error in font name [No Such Font Family] setting\n");
    font.SetOperationFlag(BatchOperationFont::kBold);
    font.SetRange(L"A1:");
    EXPECT_FALSE(font.Execute(*book));
    // With only bold chosen the name is no longer sent, and the broken range fails with a message
    // naming the sheet it was looked for on.
    EXPECT_EQ(font.GetErrorText(), L"Invalid range [A1:] on sheet [Inventory]\n");

    BatchOperationFormula formula;
    formula.SetFormula(L"=1");
    formula.SetPosition(0);
    formula.SetIndexList({1});
    EXPECT_FALSE(formula.Execute(*book));
    EXPECT_NE(formula.GetErrorText().find(L"no cell received the formula (position 0)"), std::wstring::npos);
    formula.SetIndexList({});
    EXPECT_FALSE(formula.Execute(*book));
    // After the second run the text holds one line, so each Execute starts its error text afresh.
    EXPECT_EQ(LineCount(formula.GetErrorText()), 1u);
    EXPECT_NE(formula.GetErrorText().find(L"no column or row is listed"), std::wstring::npos);
    formula.SetIndexList({1});
    formula.SetPosition(2);
    formula.SetApplyToObject(BatchOperation::kApplyToWorksheet);
    formula.SetSheetName(L"Nowhere");
    EXPECT_FALSE(formula.Execute(*book));
    // The message names the workbook file the sheet was missing from.
    EXPECT_NE(formula.GetErrorText().find(L"no worksheet to write into in ["), std::wstring::npos);
    EXPECT_NE(formula.GetErrorText().find(L"openpyxl_simple.xlsx]\n"), std::wstring::npos);

    BatchOperationProperties properties;
    properties.SetOperationFlag(BatchOperationProperties::BitOf(BatchOperationProperties::kTitle));
    properties.SetText(BatchOperationProperties::kTitle, L"Kept");
    // A run that succeeds leaves the error text empty.
    EXPECT_TRUE(properties.Execute(*book));
    EXPECT_TRUE(properties.GetErrorText().empty());
}

}  // namespace
