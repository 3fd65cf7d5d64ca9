/*
 * Builds an XPS package as a zip held in memory. The package parts, content types and root
 * relationship are written first, then the fixed document sequence pointing at a single fixed
 * document. The pages are shaped with standalone font subsets. Each page becomes a FixedPage of
 * Path gridlines and Glyphs runs. The set of faces a page uses becomes that page's
 * required-resource relationships, and each subset is stored once as a .ttf part. A shared ok flag
 * stops every later add after the first failure, and the zip's error text becomes the reported
 * reason.
 */
#include "XpsWriter.h"

#include <cstdio>
#include <set>

#include "render/ShapedPages.h"

#include "formats/xml/XmlWriter.h"
#include "formats/zip/ZipWriter.h"

namespace sheet::render {

namespace {

// A 10-point font, for example, becomes 13.33 units. XPS's y axis points down like the layout's,
// so unlike the PDF writer no flip is needed.
constexpr double kUnitsPerPoint = 96.0 / 72.0;  // XPS measures in 1/96 inch
constexpr char kXpsNamespace[] = "http://schemas.microsoft.com/xps/2005/06";

std::string Num(double value) { return DecimalText(value, 2); }

// The leading slash makes this an absolute part name for URIs; the zip entry drops it with
// substr(1).
std::string FontPart(int face) { return "/Resources/Fonts/F" + std::to_string(face) + ".ttf"; }

// One glyph per character; a character written with two UTF-16 units forms
// a cluster of two code units and one glyph.
std::string Indices(const GlyphRun& run) {
    std::string indices;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        if (i) indices += ';';
        // Expects characters and glyphs to have the same length. For A followed by U+1F600 with
        // glyphs 36 and 1200 it yields 36;(2:1)1200.
        if (run.characters[i] >= 0x10000) indices += "(2:1)";
        indices += std::to_string(run.glyphs[i]);
    }
    return indices;
}

std::string PageMarkup(const ShapedPage& page, std::set<int>& pageFaces) {
    std::string xml = "<FixedPage xmlns=\"" + std::string(kXpsNamespace) + "\" Width=\"" +
                      Num(page.width * kUnitsPerPoint) + "\" Height=\"" + Num(page.height * kUnitsPerPoint) +
                      "\" xml:lang=\"und\">";
    for (const LineItem& line : *page.lines)
        xml += "<Path Stroke=\"#FFBFBFBF\" StrokeThickness=\"" + Num(line.width * kUnitsPerPoint) + "\" Data=\"M " +
               Num(line.x1 * kUnitsPerPoint) + "," + Num(line.y1 * kUnitsPerPoint) + " L " +
               Num(line.x2 * kUnitsPerPoint) + "," + Num(line.y2 * kUnitsPerPoint) + "\"/>";
    for (const GlyphRun& run : page.runs) {
        // Collects the faces this page uses, so WriteXps can list only those as the page's
        // required resources.
        pageFaces.insert(run.face);
        std::wstring text = ToUtf16(run.characters);
        // A text starting with "{" would read as a markup extension.
        if (!text.empty() && text[0] == L'{') text = L"{}" + text;
        xml += "<Glyphs Fill=\"#FF000000\" FontUri=\"" + FontPart(run.face) + "\" FontRenderingEmSize=\"" +
               Num(run.size * kUnitsPerPoint) + "\" OriginX=\"" + Num(run.x * kUnitsPerPoint) + "\" OriginY=\"" +
               Num(run.baseline * kUnitsPerPoint) + "\" Indices=\"" + Indices(run) + "\" UnicodeString=\"";
        xml::AppendEscapedAttribute(xml, text);
        xml += "\"/>";
    }
    return xml + "</FixedPage>";
}

}  // namespace

bool WriteXps(const std::vector<PageDrawing>& pages, const FontSet& fonts, std::string& package, std::wstring& error) {
    uint16_t dosDate, dosTime;
    // Every zip entry is stamped with the current time in DOS date and time form.
    zip::CurrentDosDateTime(dosDate, dosTime);
    zip::ZipWriter zip(dosDate, dosTime);
    std::string zipError;
    auto add = [&](const std::string& name, const std::string& content) {
        return zip.AddContent(name, content, zipError);
    };

    // Each add runs only if all earlier ones succeeded, through the && chain here and the ok
    // checks below.
    bool ok = add("[Content_Types].xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"fdseq\" ContentType=\"application/vnd.ms-package.xps-fixeddocumentsequence+xml\"/>"
                  "<Default Extension=\"fdoc\" ContentType=\"application/vnd.ms-package.xps-fixeddocument+xml\"/>"
                  "<Default Extension=\"fpage\" ContentType=\"application/vnd.ms-package.xps-fixedpage+xml\"/>"
                  "<Default Extension=\"ttf\" ContentType=\"application/vnd.ms-opentype\"/>"
                  "</Types>") &&
              add("_rels/.rels",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"R0\" Type=\"http://schemas.microsoft.com/xps/2005/06/fixedrepresentation\" "
                  "Target=\"/FixedDocSeq.fdseq\"/></Relationships>") &&
              add("FixedDocSeq.fdseq", "<FixedDocumentSequence xmlns=\"" + std::string(kXpsNamespace) +
                                           "\"><DocumentReference Source=\"/Documents/1/FixedDoc.fdoc\"/>"
                                           "</FixedDocumentSequence>");

    // Standalone subsets are complete font files, since each is stored as its own part and
    // referenced by URI.
    const ShapedDocument shaped = ShapePages(pages, fonts, TrueTypeFont::SubsetKind::Standalone);
    std::string document = "<FixedDocument xmlns=\"" + std::string(kXpsNamespace) + "\">";
    for (size_t i = 0; ok && i < shaped.pages.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        std::set<int> pageFaces;
        // Pages are numbered from 1. The relative PageContent source below resolves against the
        // fixed document's folder, Documents/1.
        ok = add("Documents/1/Pages/" + number + ".fpage", PageMarkup(shaped.pages[i], pageFaces));
        std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        for (int face : pageFaces)
            rels += "<Relationship Id=\"F" + std::to_string(face) +
                    "\" Type=\"http://schemas.microsoft.com/xps/2005/06/required-resource\" Target=\"" +
                    FontPart(face) + "\"/>";
        ok = ok && add("Documents/1/Pages/_rels/" + number + ".fpage.rels", rels + "</Relationships>");
        document += "<PageContent Source=\"Pages/" + number + ".fpage\"/>";
    }
    ok = ok && add("Documents/1/FixedDoc.fdoc", document + "</FixedDocument>");
    for (const FaceSubset& subset : shaped.fonts) {
        if (!ok) break;
        // Each subset is stored exactly once, even when many pages reference it.
        ok = add(FontPart(subset.face).substr(1), std::string(subset.file.begin(), subset.file.end()));
    }
    if (ok && zip.Finish(package, zipError)) return true;
    // The zip error is widened one char per wchar_t.
    error = std::wstring(zipError.begin(), zipError.end());
    return false;
}

}  // namespace sheet::render
