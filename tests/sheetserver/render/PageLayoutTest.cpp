// The page-layout engine in-process, with the fonts of the test prefix:
// page counts against hand-computed expectations, header and footer codes,
// number formats, font fallback, and subset fonts that keep their glyphs.
#include "render/CellDisplay.h"
#include "render/FontSet.h"
#include "render/HeaderFooter.h"
#include "render/PageLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace sheet;
using namespace sheet::render;

// Rows x columns of small numbers, each narrower than a default column.
Workbook Grid(int rows, int columns) {
    Workbook book = MakeNewWorkbook();
    Sheet& sheet = *book.sheets[0];
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) sheet.cells[{r, c}].value = Value::Num(r % 10);
    return book;
}

size_t Pages(Workbook& book) {
    return PaginateSheet(book, *book.sheets[0], FontSet::Shared()).PageCount();
}

std::wstring SectionText(const HeaderLine& line, HeaderSection section) {
    std::wstring text;
    for (const HeaderRun& run : line.sections[static_cast<int>(section)]) text += run.text;
    return text;
}

}  // namespace

// Letter paper with the default margins leaves 511.2 x 684 points: 45 rows of
// 15 points and 10 columns of 48 points a page.
TEST(PageLayout, PageCountsFollowZoomAndFitting) {
    ASSERT_TRUE(FontSet::Shared().IsUsable());
    Workbook book = Grid(100, 20);
    PageSetup& setup = book.sheets[0]->pageSetup;
    EXPECT_EQ(Pages(book), 3u * 2u);  // 45 + 45 + 10 rows, 10 + 10 columns

    setup.zoom = 50;  // 90 rows and 21 columns a page
    EXPECT_EQ(Pages(book), 2u * 1u);

    setup.zoomEnabled = false;
    setup.fitToPagesWide = 1, setup.fitToPagesTall = 0;  // scale 511.2 / 960: 85 rows a page
    const SheetPagination wide = PaginateSheet(book, *book.sheets[0], FontSet::Shared());
    EXPECT_EQ(wide.columnBreaks.size(), 1u);
    EXPECT_EQ(wide.rowBreaks.size(), 2u);
    EXPECT_NEAR(wide.scale, 511.2 / 960, 0.01);

    setup.fitToPagesWide = 0, setup.fitToPagesTall = 1;  // scale 684 / 1500: 21 columns a page
    EXPECT_EQ(Pages(book), 1u);

    setup.zoomEnabled = true, setup.zoom = 100, setup.orientation = kLandscape;  // 727.2 x 468
    EXPECT_EQ(Pages(book), 4u * 2u);  // 31 rows a page; 15 columns a page

    setup.paperSize = Paper::kA4, setup.orientation = kPortrait;  // 494.48 x 733.89: 48 rows, 10 columns
    EXPECT_EQ(Pages(book), 3u * 2u);
    Workbook empty = MakeNewWorkbook();
    EXPECT_EQ(Pages(empty), 0u);
}

TEST(PageLayout, PagesRunDownThenAcrossWithHeadersCountingThroughTheDocument) {
    Workbook book = Grid(60, 12);
    PageSetup& setup = book.sheets[0]->pageSetup;
    setup.Text(HeaderPart::CenterHeader) = L"&A";
    setup.Text(HeaderPart::RightFooter) = L"&P/&N";
    book.sheets[0]->name = L"Data";
    book.path = L"C:\\data\\Book1.xlsx";
    LayoutRequest request{&book, {book.sheets[0].get()}};
    const std::vector<PageDrawing> pages = LayOutPages(request, FontSet::Shared());
    ASSERT_EQ(pages.size(), 4u);
    auto hasText = [](const PageDrawing& page, const std::wstring& text) {
        for (const TextItem& item : page.texts)
            if (item.text == text) return true;
        return false;
    };
    EXPECT_TRUE(hasText(pages[0], L"Data"));
    EXPECT_TRUE(hasText(pages[0], L"1/4"));
    EXPECT_TRUE(hasText(pages[3], L"4/4"));
    // Page 2 continues down the first columns: row 46 starts it at the top.
    double top2 = 1e9, top3 = 1e9;
    for (const TextItem& item : pages[1].texts) top2 = std::min(top2, item.baseline);
    for (const TextItem& item : pages[2].texts) top3 = std::min(top3, item.baseline);
    EXPECT_LT(top2, 80);
    EXPECT_LT(top3, 80);
    EXPECT_TRUE(pages[0].lines.empty());
}

TEST(PageLayout, HeaderCodesExpandIntoTheirSections) {
    HeaderContext context{3, 7, L"1/2/2025", L"9:05 AM", L"Book1.xlsx", L"Sales"};
    HeaderLine line;
    ExpandHeaderText(L"&LLeft &P of &N&C&A &F&R&D &T && &&P&\"Arial,Bold\"&14big", HeaderSection::Center, context,
                     FontRequest{}, line);
    EXPECT_EQ(SectionText(line, HeaderSection::Left), L"Left 3 of 7");
    EXPECT_EQ(SectionText(line, HeaderSection::Center), L"Sales Book1.xlsx");
    EXPECT_EQ(SectionText(line, HeaderSection::Right), L"1/2/2025 9:05 AM & &Pbig");
    const HeaderRun& big = line.sections[2].back();
    EXPECT_EQ(big.text, L"big");
    EXPECT_EQ(big.font.name, L"Arial");
    EXPECT_TRUE(big.font.bold);
    EXPECT_EQ(big.font.size, 14);
}

TEST(PageLayout, NumberFormatsShowValuesAsTheApplicationDoes) {
    EXPECT_EQ(DisplayCellText(Value::Num(44941), L"yyyy-mm-dd"), L"2023-01-15");
    EXPECT_EQ(DisplayCellText(Value::Num(45351), L"m/d/yyyy"), L"2/29/2024");
    EXPECT_EQ(DisplayCellText(Value::Num(36525.75), L"d mmm yy h:mm AM/PM"), L"31 Dec 99 6:00 PM");
    EXPECT_EQ(DisplayCellText(Value::Num(1234567.891), L"#,##0.00"), L"1,234,567.89");
    EXPECT_EQ(DisplayCellText(Value::Num(-3.5), L"0.0;(0.0)"), L"(3.5)");
    EXPECT_EQ(DisplayCellText(Value::Num(0.125), L"0%"), L"13%");
    EXPECT_EQ(DisplayCellText(Value::Num(12), L"\"$\"#,##0"), L"$12");
    EXPECT_EQ(DisplayCellText(Value::Num(1.5), L"General"), L"1.5");
    EXPECT_EQ(DisplayCellText(Value::Bool(true), L"0.00"), L"TRUE");
    EXPECT_EQ(DisplayCellText(Value::Str(L"text"), L"0.00"), L"text");
    // Scientific sections, leading zeros, and numbers no format lays out.
    EXPECT_EQ(DisplayCellText(Value::Num(12345), L"0.00E+00"), L"1.23E+04");
    EXPECT_EQ(DisplayCellText(Value::Num(-12345), L"0.00E+00"), L"-1.23E+04");
    EXPECT_EQ(DisplayCellText(Value::Num(0.000123), L"0.0E+0"), L"1.2E-4");
    EXPECT_EQ(DisplayCellText(Value::Num(9.999), L"0.0E+00"), L"1.0E+01");
    EXPECT_EQ(DisplayCellText(Value::Num(1.5), L"0.00E-00"), L"1.50E00");
    EXPECT_EQ(DisplayCellText(Value::Num(0), L"0.00E+00"), L"0.00E+00");
    EXPECT_EQ(DisplayCellText(Value::Num(12), L"000000"), L"000012");
    EXPECT_EQ(DisplayCellText(Value::Num(INFINITY), L"0.00E+00"), L"#NUM!");
    EXPECT_EQ(DisplayCellText(Value::Num(NAN), L"0.00"), L"#NUM!");
}

TEST(PageLayout, CharactersFallBackToFacesThatHoldThemAndSubsetsHoldOnlyThose) {
    FontSet& fonts = FontSet::Shared();
    const std::vector<FontSpan> spans = fonts.Shape(L"Ab\x0416\x4E2D\x6587\xD83D\xDE00", FontRequest{});
    ASSERT_EQ(spans.size(), 3u);  // Latin and Cyrillic, CJK, the emoji's mark in the first face again
    EXPECT_EQ(spans[0].characters, U"Ab\x0416");
    EXPECT_EQ(spans[1].characters, U"\x4E2D\x6587");
    EXPECT_EQ(spans[2].characters, U"\x1F600");
    for (const FontSpan& span : spans)
        for (uint16_t glyph : span.glyphs) EXPECT_NE(glyph, 0) << "every character drawn visibly";
    EXPECT_GT(fonts.Width(L"WWW", FontRequest{}), fonts.Width(L"iii", FontRequest{}));

    // A subset is a font in its own right: same glyph numbers, same advances.
    const TrueTypeFont& face = *fonts.Face(spans[1].face);
    const TrueTypeFont::Subsetted subset = face.Subset(
        {{spans[1].glyphs[0], spans[1].characters[0]}, {spans[1].glyphs[1], spans[1].characters[1]}},
        TrueTypeFont::SubsetKind::Standalone);
    auto reread = TrueTypeFont::FromBytes(subset.file);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GlyphCount(), 3) << "the two glyphs and the missing glyph";
    for (int i = 0; i < 2; ++i) {
        const uint16_t renumbered = subset.newGlyphs.at(spans[1].glyphs[i]);
        EXPECT_EQ(reread->GlyphFor(spans[1].characters[i]), renumbered);
        EXPECT_EQ(reread->Advance(renumbered), face.Advance(spans[1].glyphs[i]));
    }
    EXPECT_LT(subset.file.size(), 16000u) << "of a font file of megabytes";
}

TEST(PageLayout, DamagedFontFilesAreRefusedWithoutReadingPastTheirEnd) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(TrueTypeFont::FromBytes(bytes), nullptr);
    bytes = {0, 1, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0};  // 200 tables promised, none there
    EXPECT_EQ(TrueTypeFont::FromBytes(bytes), nullptr);
    bytes.resize(12 + 16);
    const char tag[] = "glyf";
    std::copy(tag, tag + 4, bytes.begin() + 12);
    bytes[5] = 1;
    bytes[12 + 11] = 0xFF;  // a table beyond the file
    EXPECT_EQ(TrueTypeFont::FromBytes(bytes), nullptr);
    bytes = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF};  // a collection pointing nowhere
    EXPECT_EQ(TrueTypeFont::FromBytes(bytes), nullptr);
}
