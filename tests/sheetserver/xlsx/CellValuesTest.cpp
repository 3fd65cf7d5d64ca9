/*
 * Tests the xlsx cell value helpers. It round-trips cell text through escaping, markup and
 * decoding, and checks strict number parsing with digit-exact writing. It turns ISO dates into
 * 1900-system serials, and checks that cell fingerprints separate differing cells. Colours resolve
 * from rgb, theme with tint, palette and auto attributes to BGR integers.
 */
#include <gtest/gtest.h>

#include "formats/xlsx/CellValues.h"
#include "formats/xlsx/Colors.h"
#include "formats/xml/XmlReader.h"

using namespace sheet::xlsx;

TEST(CellValues, TextWithCharactersMarkupCannotCarryRoundTrips) {
    // The inputs are line ends and control characters, literal text shaped like a _xHHHH_ escape,
    // malformed escapes, and markup characters with a character outside the basic plane.
    for (std::wstring text : {std::wstring(L"line\r\nbreak\x01\x1F end"), std::wstring(L"_x0041_ stays literal"),
                              std::wstring(L"_x00_ _x004G_ plain"), std::wstring(L"<&> \U0001F600")}) {
        std::string markup = "<t>";
        AppendEscapedCellText(markup, text);
        markup += "</t>";
        // XML readers turn a raw CR LF into LF, so a carriage return has to be written in escaped
        // form to survive the round trip.
        EXPECT_EQ(markup.find('\r'), std::string::npos);
        sheet::xml::XmlReader reader(markup);
        ASSERT_EQ(reader.Next(), sheet::xml::XmlReader::Node::StartElement);
        std::wstring read;
        ASSERT_TRUE(reader.ReadElementText(read));
        // The text is decoded in two layers, XML first and then the _xHHHH_ escapes. A literal
        // "_x0041_" must come back unchanged, so the writer has to protect it rather than let
        // decoding turn it into "A".
        DecodeCharacterEscapes(read);
        EXPECT_EQ(read, text);
    }
}

TEST(CellValues, NumbersAreReadStrictlyAndWrittenExactly) {
    double value = 0;
    // Surrounding spaces and a leading plus sign are accepted.
    EXPECT_TRUE(ParseNumber(" 42 ", value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(ParseNumber("-2.5E-3", value));
    EXPECT_EQ(value, -0.0025);
    EXPECT_TRUE(ParseNumber("+7", value));
    EXPECT_EQ(value, 7);
    // Empty or blank text, words, inf and nan, values out of double range, comma decimals, hex and
    // inner spaces are all refused.
    for (const char* bad : {"", " ", "abc", "inf", "nan", "1e400", "1,5", "0x10", "1 2"})
        EXPECT_FALSE(ParseNumber(bad, value)) << bad;
    // The values include the smallest denormal and the largest double. EXPECT_EQ demands an exact
    // match, so AppendNumber must write enough digits for each value to read back bit for bit.
    for (double number : {0.1, 1e20, -2.75, 45366.572916666664, 1234567.891, 5e-324, 1.7976931348623157e308}) {
        std::string text;
        AppendNumber(text, number);
        ASSERT_TRUE(ParseNumber(text, value)) << text;
        EXPECT_EQ(value, number) << text;
    }
}

TEST(CellValues, IsoDatesBecomeSerialsOfThe1900System) {
    double serial = 0;
    // The 1900 system counts a 29 February 1900, so 1900-02-28 is 59 and 1900-03-01 is 61, and
    // serial 60 never comes from a real date.
    const std::pair<const char*, double> dates[] = {{"1900-01-01", 1},     {"1900-02-28", 59},
                                                    {"1900-03-01", 61},    {"1999-12-31", 36525},
                                                    {"2023-01-15", 44941}, {"2024-02-29", 45351}};
    for (const auto& [text, expected] : dates) {
        ASSERT_TRUE(ParseIsoDate(text, serial)) << text;
        EXPECT_EQ(serial, expected) << text;
    }
    // The time adds a day fraction: 13:45 is 825 of 1440 minutes, about 0.5729167, so the serial
    // is 45366.5729167.
    ASSERT_TRUE(ParseIsoDate("2024-03-15T13:45:00Z", serial));
    EXPECT_NEAR(serial, 45366.572916666664, 1e-9);
    // Refused inputs are month 13, unpadded fields, other field orders, hour 25, and a date before
    // 1900.
    for (const char* bad : {"2024-13-01", "2024-1-1", "15/03/2024", "2024-03-15T25:00", "1899-12-30"})
        EXPECT_FALSE(ParseIsoDate(bad, serial)) << bad;
}

// The fingerprint takes in the format index, the value kind (the number 1 against the text "1")
// and the formula.
TEST(CellValues, FingerprintsTellChangedCellsApart) {
    sheet::Cell a;
    a.value = sheet::Value::Num(1);
    sheet::Cell b = a;
    EXPECT_EQ(Fingerprint(a), Fingerprint(b));
    b.format = 1;
    EXPECT_NE(Fingerprint(a), Fingerprint(b));
    b = a;
    b.value = sheet::Value::Str(L"1");
    EXPECT_NE(Fingerprint(a), Fingerprint(b));
    b = a;
    b.formula = L"A1";
    EXPECT_NE(Fingerprint(a), Fingerprint(b));
}

TEST(Colors, ThemeColoursWithTintsAndPaletteEntriesResolveToBgr) {
    ColorContext context;
    context.indexed = DefaultIndexedPalette();
    context.theme = ReadThemeColors(
        "<a:theme xmlns:a='urn:a'><a:themeElements><a:clrScheme name='x'>"
        "<a:dk1><a:sysClr val='windowText' lastClr='000000'/></a:dk1><a:lt1><a:srgbClr val='FFFFFF'/></a:lt1>"
        "<a:dk2><a:srgbClr val='1F497D'/></a:dk2><a:lt2><a:srgbClr val='EEECE1'/></a:lt2>"
        "<a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme></a:themeElements></a:theme>");
    auto resolve = [&](const char* element) {
        sheet::xml::XmlReader reader(element);
        reader.Next();
        return ResolveColor(reader, context);
    };
    // The rgb attribute is ARGB hex. The alpha is dropped and the bytes are reversed, so FF1F4E79
    // becomes 0x794E1F.
    EXPECT_EQ(resolve("<color rgb='FF1F4E79'/>"), 0x794E1F);
    EXPECT_EQ(resolve("<color theme='1'/>"), 0x000000);      // dk1: theme indexes swap dark and light
    EXPECT_EQ(resolve("<color theme='0'/>"), 0xFFFFFF);
    // Theme index 4 is accent1, 4F81BD, which becomes BD814F in BGR order.
    EXPECT_EQ(resolve("<color theme='4'/>"), 0xBD814F);
    // A tint of -0.5 halves white toward black, and 255 * 0.5 rounds to 0x80 in each channel.
    EXPECT_EQ(resolve("<color theme='0' tint='-0.5'/>"), 0x808080);
    EXPECT_EQ(resolve("<color indexed='10'/>"), 0x0000FF);   // red
    // An auto colour and a theme index past the scheme both resolve to 0.
    EXPECT_EQ(resolve("<color auto='1'/>"), 0);
    EXPECT_EQ(resolve("<color theme='40'/>"), 0);
    // ArgbText reverses the conversion and writes a full FF alpha.
    EXPECT_EQ(ArgbText(0x794E1F), "FF1F4E79");
}
