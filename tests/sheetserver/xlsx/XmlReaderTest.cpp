/*
 * Tests the pull reader and the escape helpers of the XML format code. A test drives an XmlReader
 * by calling Next and then asks about the current node: its name, attributes, text and byte
 * offsets. Problem pulls nodes until End or Error, so a list of documents can be checked for
 * refusal alone. The writer test builds markup with the escape helpers and reads it back through
 * the same reader, so the two must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/xml/XmlReader.h"
#include "formats/xml/XmlWriter.h"

using sheet::xml::XmlReader;
using Node = XmlReader::Node;

namespace {

// Reads to the end; the error text when the document is refused, else "".
std::string Problem(std::string_view document) {
    XmlReader reader(document);
    while (true) {
        Node node = reader.Next();
        if (node == Node::End) return "";
        // An Error node with empty text still counts as a refusal, so an empty result from Problem
        // means only a clean end.
        if (node == Node::Error) return reader.Error().empty() ? "error without text" : reader.Error();
    }
}

}  // namespace

TEST(XmlReader, ReportsElementsAttributesTextAndTheirPlaceInTheDocument) {
    // The byte order mark, the XML declaration and the comment produce no nodes: the first Next
    // already yields the root element.
    const std::string doc =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- note --><x:root xmlns:x=\"urn:a\" a='1 &amp; 2'>"
        "<x:t>caf&#233; &lt;&#x1F600;&gt;</x:t><empty/><![CDATA[<raw & text>]]></x:root>";
    XmlReader reader(doc);
    ASSERT_EQ(reader.Next(), Node::StartElement);
    EXPECT_EQ(reader.Name(), "x:root");
    EXPECT_EQ(reader.LocalName(), "root");
    // NodeBegin and NodeEnd are byte offsets into the original string, and they cover the start
    // tag as written, with its entities still encoded.
    EXPECT_EQ(doc.substr(reader.NodeBegin(), reader.NodeEnd() - reader.NodeBegin()),
              "<x:root xmlns:x=\"urn:a\" a='1 &amp; 2'>");
    std::string value;
    // Attribute values come back with entity references decoded, and single quotes are accepted as
    // well as double ones.
    EXPECT_TRUE(reader.GetAttribute("a", value));
    EXPECT_EQ(value, "1 & 2");
    EXPECT_FALSE(reader.GetAttribute("x", value)) << "namespace declarations are not attributes";

    ASSERT_EQ(reader.Next(), Node::StartElement);
    std::wstring text;
    // ReadElementText decodes named and numeric references, including one for a supplementary code
    // point, into a wide string. It leaves the reader on the matching end tag.
    ASSERT_TRUE(reader.ReadElementText(text));
    EXPECT_EQ(text, L"caf\u00e9 <\U0001F600>");
    EXPECT_EQ(reader.Current(), Node::EndElement);

    ASSERT_EQ(reader.Next(), Node::StartElement);
    // A self-closing tag is reported as a start element followed by an end element whose begin
    // offset equals the tag's end offset.
    EXPECT_TRUE(reader.IsEmptyElement());
    size_t tagEnd = reader.NodeEnd();
    ASSERT_EQ(reader.Next(), Node::EndElement);
    EXPECT_EQ(reader.NodeBegin(), tagEnd);

    ASSERT_EQ(reader.Next(), Node::Text);
    // CDATA arrives as a Text node marked by IsCData, and AppendText gives its content verbatim,
    // with no decoding of & or <.
    EXPECT_TRUE(reader.IsCData());
    std::string raw;
    ASSERT_TRUE(reader.AppendText(raw));
    EXPECT_EQ(raw, "<raw & text>");
    EXPECT_EQ(reader.Next(), Node::EndElement);
    EXPECT_EQ(reader.Next(), Node::End);
}

TEST(XmlReader, RefusesMalformedAndHostileDocuments) {
    // Each of these must be refused: empty or blank input, unbalanced or stray tags, two roots,
    // text outside the root, and unquoted, duplicate or unseparated attributes. So must a < in a
    // value, unknown or unterminated references, character references to NUL, a surrogate or past
    // U+10FFFF, a DTD entity, unterminated comments or CDATA, a non-UTF-8 or late declaration,
    // UTF-16 bytes and a name starting with a digit.
    const char* documents[] = {
        "",
        "   ",
        "<a>",
        "<a><b></a></b>",
        "</a>",
        "<a/><b/>",
        "text<a/>",
        "<a/>text",
        "<a",
        "<a x=1/>",
        "<a x='1' x='2'/>",
        "<a x='<'/>",
        "<a x='1'y='2'/>",
        "<a>&unknown;</a>",
        "<a>&amp</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&#x110000;</a>",
        "<!DOCTYPE a [<!ENTITY e 'xxxxxxxx'>]><a>&e;</a>",
        "<a><!-- unterminated </a>",
        "<a><![CDATA[ unterminated </a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
        "<a/><?xml version=\"1.0\"?>",
        "\xFF\xFE<\0a\0/\0>\0",
        "<1a/>",
    };
    for (const char* doc : documents) EXPECT_NE(Problem(doc), "") << doc;
    EXPECT_NE(Problem(std::string(300, '<') + "a"), "");
    // Three hundred properly closed nested elements are still refused, so depth is bounded
    // somewhere below 300.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    EXPECT_NE(Problem(deep), "") << "nesting is bounded";
}

TEST(XmlReader, TextThatIsNotUtf8IsRefusedWhenRead) {
    // \xC3 starts a two-byte UTF-8 sequence but \x28 is not a continuation byte. The start tag is
    // still accepted, and the failure shows only when the text is decoded.
    XmlReader reader("<a>\xC3\x28</a>");
    ASSERT_EQ(reader.Next(), Node::StartElement);
    std::wstring text;
    EXPECT_FALSE(reader.ReadElementText(text));
}

TEST(XmlWriter, EscapesWhatMarkupCannotHoldAndReadsBackTheSame) {
    // Besides the markup characters, the value holds tab, CR and LF, which XML attribute-value
    // normalisation would turn into spaces unless they are written as character references. It
    // also holds a supplementary character.
    const std::wstring original = L"a<b>&\"c\"\t\r\nd \U0001F600";
    std::string doc = "<a v=\"";
    sheet::xml::AppendEscapedAttribute(doc, original);
    doc += "\">";
    sheet::xml::AppendEscapedText(doc, original);
    doc += "</a>";
    XmlReader reader(doc);
    ASSERT_EQ(reader.Next(), Node::StartElement);
    std::wstring attribute, text;
    ASSERT_TRUE(reader.GetAttribute("v", attribute));
    ASSERT_TRUE(reader.ReadElementText(text));
    EXPECT_EQ(attribute, original);
    EXPECT_EQ(text, original);
}

TEST(TextEdits, ApplyReplacementsAndInsertionsAgainstTheOriginalOffsets) {
    sheet::xml::TextEdits edits;
    // Offsets are half-open ranges in the original text and may be added in any order. In "hello
    // big new world", 6..9 is "big" and 10..13 is "new", and the insert at 13 lands just before "
    // world", which gives "<hello XY > world". An insert at the end of a removed range is not an
    // overlap.
    edits.Replace(6, 9, "XY");
    edits.Insert(0, "<");
    edits.Insert(13, ">");
    edits.Remove(10, 13);
    std::string out;
    ASSERT_TRUE(edits.Apply("hello big new world", out));
    EXPECT_EQ(out, "<hello XY > world");
    // 7..8 lies inside the 6..9 replacement, so Apply refuses the whole set.
    edits.Replace(7, 8, "overlap");
    EXPECT_FALSE(edits.Apply("hello big new world", out));
}
