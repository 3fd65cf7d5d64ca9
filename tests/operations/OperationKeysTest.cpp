// The project-file blocks of the Formula, Font and Properties operations:
// what each writes, and what a stored block gives back.
#include "operations/BatchOperationFont.h"
#include "operations/BatchOperationFormula.h"
#include "operations/BatchOperationProperties.h"
#include "operations/OperationFactory.h"
#include "support/OperationBlocks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::SavedBlock;
using testsupport::LoadBody;

}  // namespace

// Codes 3, 4 and 6 make the Font, Properties and Formula operations. The names are compared
// exactly as GetTypeName returns them.
TEST(OperationKeys, TheFactoryMakesEachKindWithItsName) {
    EXPECT_STREQ(CreateOperation(3)->GetTypeName(), L"Font");
    EXPECT_STREQ(CreateOperation(4)->GetTypeName(), L"Propeties");
    EXPECT_STREQ(CreateOperation(6)->GetTypeName(), L"Formula");
    EXPECT_NE(dynamic_cast<BatchOperationFormula*>(CreateOperation(6).get()), nullptr);
}

TEST(OperationKeys, FormulaRoundTripRebuildsTheListWithTheParserOfItsPositionType) {
    BatchOperationFormula formula;
    formula.SetAddFormulaType(BatchOperationFormula::kInsertAfter);
    formula.SetPositionType(BatchOperationFormula::kColumn);
    formula.SetPosition(4);
    formula.SetFormula(L"=SUM(R1C:R[-1]C)");
    // ColRow and the index list are set separately here. The save writes only the ColRow text, and
    // the list is rebuilt from it on load.
    formula.SetColRow(L"2-4,7,");
    formula.SetIndexList({2, 3, 4, 7});
    const std::string block = SavedBlock(formula);
    EXPECT_EQ(block,
              "[Operation]\r\n6\r\nAddFormulaType:1\r\nPositionType:1\r\nPosition:4\r\nFormula:=SUM(R1C:R[-1]C)\r\n"
              "ColRow:2-4,7,\r\nApplyToObject:0\r\nSheetName:\r\nRange:\r\n[End Operation]\r\n");

    auto loaded = CreateOperation(6);
    // Load reads only the body, so the stream starts after the type-code line: the +5 skips the
    // \r\n6\r\n found before it.
    std::istringstream in(block.substr(block.find("\r\n6\r\n") + 5));
    loaded->Load(in);
    auto& copy = dynamic_cast<BatchOperationFormula&>(*loaded);
    EXPECT_EQ(copy.GetIndexList(), (std::vector<int>{2, 3, 4, 7}));
    EXPECT_EQ(copy.GetFormula(), L"=SUM(R1C:R[-1]C)");
    EXPECT_EQ(SavedBlock(copy), block);

    // Column letters for a row; a text the parser refuses gives no list.
    BatchOperationFormula rows;
    // Position type 2 reads ColRow as column letters, so B-D,A gives 2, 3, 4, 1, whereas type 1
    // above read it as row numbers.
    LoadBody(rows, "PositionType:2\r\nColRow:B-D,A,\r\n");
    EXPECT_EQ(rows.GetIndexList(), (std::vector<int>{2, 3, 4, 1}));
    LoadBody(rows, "ColRow:ABC,\r\n");
    // ABC is refused, so the list is left empty while the ColRow text is kept as stored.
    EXPECT_TRUE(rows.GetIndexList().empty());
    EXPECT_EQ(rows.GetColRow(), L"ABC,");
}

TEST(OperationKeys, FontWritesItsSevenKeysAndReadsThemBack) {
    BatchOperationFont font;
    font.SetOperationFlag(BatchOperationFont::kSize | BatchOperationFont::kColor);
    font.Select(BatchOperationFont::kUnderline);
    font.SetColor(255);
    font.SetUnderline(BatchOperationFont::kUnderlineDouble);
    font.SetBold(true);
    const std::string block = SavedBlock(font);
    // Flag 38 is the size and colour bits set together plus the underline bit added by Select. All
    // seven keys from Name to Underline are written, chosen or not.
    EXPECT_NE(block.find("OperationFlag:38\r\nName:Courier New\r\nSize:8\r\nColor:255\r\nItalic:0\r\nBold:1\r\n"
                         "Underline:2\r\n"),
              std::string::npos)
        << block;
    EXPECT_EQ(BatchOperationFont::UnderlineStyleOf(2), -4119);
    // An underline code with no style maps to -4142.
    EXPECT_EQ(BatchOperationFont::UnderlineStyleOf(9), -4142);

    BatchOperationFont loaded;
    LoadBody(loaded, "OperationFlag:63\r\nName:Arial\r\nSize:12pt\r\nColor:15790320\r\nItalic:2\r\nBold:0\r\n"
                 "Underline:4\r\n[End Operation]\r\n");
    EXPECT_EQ(loaded.GetName(), L"Arial");
    // Size:12pt reads as 12, Italic:2 counts as true, and flag 63 selects bold among the others.
    EXPECT_EQ(loaded.GetSize(), 12);
    EXPECT_EQ(loaded.GetColor(), 0xF0F0F0u);
    EXPECT_TRUE(loaded.GetItalic());
    EXPECT_FALSE(loaded.GetBold());
    EXPECT_EQ(loaded.GetUnderline(), 4);
    EXPECT_TRUE(loaded.IsSelected(BatchOperationFont::kBold));
}

TEST(OperationKeys, PropertiesWriteOnlyTheChosenTextsAndLoadEveryKey) {
    using P = BatchOperationProperties;
    P properties;
    // The test expects these two calls to add up to flag 5, so the second keeps the bit of the
    // first.
    properties.SetOperationFlag(P::BitOf(P::kTitle));
    properties.SetOperationFlag(P::BitOf(P::kAuthor));
    properties.SetText(P::kTitle, L"Report");
    properties.SetText(P::kAuthor, L"Ann");
    properties.SetText(P::kCompany, L"Left out");
    const std::string block = SavedBlock(properties);
    EXPECT_NE(block.find("\r\n4\r\nOperationFlag:5\r\nTitle:Report\r\nAuthor:Ann\r\nApplyToObject:"), std::string::npos)
        << block;

    P loaded;
    // Flag 256 selects only the hyperlink base. Company is still loaded, but because it is not
    // chosen it is not written back.
    LoadBody(loaded, "OperationFlag:256\r\nCompany:Acme\r\nHyperlink:http://example.com/\r\n[End Operation]\r\n");
    EXPECT_EQ(loaded.GetText(P::kCompany), L"Acme");
    EXPECT_FALSE(loaded.IsSelected(P::kCompany));
    EXPECT_TRUE(loaded.IsSelected(P::kHyperlinkBase));
    EXPECT_STREQ(P::PropertyName(P::kHyperlinkBase), L"Hyperlink Base");
    EXPECT_EQ(SavedBlock(loaded).find("Company:"), std::string::npos);

    // Zero clears the loaded 256 rather than adding to it.
    loaded.SetOperationFlag(0);
    EXPECT_EQ(loaded.GetOperationFlag(), 0u);
}
