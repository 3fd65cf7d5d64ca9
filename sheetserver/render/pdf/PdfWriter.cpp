/*
 * Writes pages as a PDF 1.4 file in memory. The pages are shaped first, giving glyph runs and a
 * glyph subset per face. Each page becomes a compressed content stream and a page object, and each
 * subset becomes an embedded font file with a descriptor, a CID font, a ToUnicode map and a Type0
 * font. Document numbers objects in the order they are reserved or added. Reserving the catalog,
 * page tree and shared resources first gives them numbers 1–3, and their bodies are filled in once
 * the page and font numbers are known. Finish then writes every object, the cross-reference table
 * with each object's byte offset, and the trailer.
 */
#include "PdfWriter.h"

#include <zlib.h>

#include <cstdio>

#include "render/ShapedPages.h"

namespace sheet::render {

namespace {

std::string Num(double value) { return DecimalText(value, 3); }

std::string Hex16(uint32_t value) {
    char buffer[8];
    // Only the low 16 bits are written, as four upper-case hex digits; 0x1F600 would print as
    // F600, which is why UnicodeHex splits larger code points first.
    std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
    return buffer;
}

// A text string: UTF-16 big-endian with its byte-order mark, in hex.
std::string TextString(const std::wstring& text) {
    std::string hex = "<FEFF";
    for (wchar_t c : text) hex += Hex16(c);
    return hex + ">";
}

// UTF-16 hex of one code point, for the ToUnicode map.
std::string UnicodeHex(char32_t c) {
    if (c < 0x10000) return Hex16(c);
    c -= 0x10000;
    // Encodes a surrogate pair; for U+1F600, c becomes 0xF600, whose top bits 0x3D and low bits
    // 0x200 give D83D and DE00.
    return Hex16(0xD800 + (c >> 10)) + Hex16(0xDC00 + (c & 0x3FF));
}

std::string Deflate(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), 6) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

class Document {
public:
    // Reserves an object number; its body comes later.
    int Reserve() {
        bodies_.emplace_back();
        // Object numbers are 1-based, so bodies_[n - 1] holds object n.
        return static_cast<int>(bodies_.size());
    }
    void Set(int object, std::string body) { bodies_[object - 1] = std::move(body); }
    int Add(std::string body) {
        const int object = Reserve();
        Set(object, std::move(body));
        return object;
    }
    int AddStream(const std::string& data, const std::string& extra = {}) {
        const std::string packed = Deflate(data);
        // /Length is the compressed size, the bytes actually between stream and endstream.
        return Add("<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode" + extra + " >>\nstream\n" +
                   packed + "\nendstream");
    }

    std::vector<uint8_t> Finish(int catalog, int info) const {
        std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            // Each object's byte offset is recorded for the cross-reference table, so bodies must
            // not change once Finish starts.
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + bodies_[i] + "\nendobj\n";
        }
        const size_t xref = out.size();
        // The table starts at object 0, the free-list head, so it has one entry more than there
        // are objects; each entry is exactly 20 bytes, as the format requires.
        out += "xref\n0 " + std::to_string(bodies_.size() + 1) + "\n0000000000 65535 f \n";
        char line[24];
        for (size_t offset : offsets) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            out += line;
        }
        out += "trailer\n<< /Size " + std::to_string(bodies_.size() + 1) + " /Root " + std::to_string(catalog) +
               " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return {out.begin(), out.end()};
    }

private:
    std::vector<std::string> bodies_;
};

std::string PageContent(const ShapedPage& page) {
    std::string content;
    // Gridlines are stroked in grey. PDF's origin is the page's bottom-left corner, while layout y
    // grows downward, hence height - y.
    if (!page.lines->empty()) {
        content += "0.75 G\n";
        double width = -1;
        for (const LineItem& line : *page.lines) {
            // The width starts at -1 so the first line always sets one; after that, w is emitted
            // only when the width changes.
            if (line.width != width) content += Num(width = line.width) + " w\n";
            content += Num(line.x1) + " " + Num(page.height - line.y1) + " m " + Num(line.x2) + " " +
                       Num(page.height - line.y2) + " l S\n";
        }
    }
    if (page.runs.empty()) return content;
    content += "0 g\nBT\n";
    for (const GlyphRun& run : page.runs) {
        // The resource name /F<face> matches the one WritePdf puts in the shared font dictionary.
        // The text matrix is a pure translation to the run's origin, with y flipped as for lines.
        content += "/F" + std::to_string(run.face) + " " + Num(run.size) + " Tf 1 0 0 1 " + Num(run.x) + " " +
                   Num(page.height - run.baseline) + " Tm <";
        // Two bytes per glyph, as the Identity-H encoding expects; with /CIDToGIDMap /Identity
        // these are the glyph IDs themselves.
        for (uint16_t glyph : run.glyphs) content += Hex16(glyph);
        content += "> Tj\n";
    }
    return content + "ET\n";
}

std::string ToUnicodeMap(const FaceSubset& subset) {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = subset.characters.begin();
    while (it != subset.characters.end()) {
        size_t count = 0;
        std::string block;
        // A bfchar block may hold at most 100 entries, so 250 mapped glyphs are written as blocks
        // of 100, 100 and 50.
        for (; it != subset.characters.end() && count < 100; ++it, ++count)
            block.append("<").append(Hex16(it->first)).append("> <").append(UnicodeHex(it->second)).append(">\n");
        map += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Six capital letters naming this subset, as the format asks of subset fonts.
std::string SubsetTag(const FaceSubset& subset) {
    uint32_t hash = 2166136261u + static_cast<uint32_t>(subset.face);
    // Hashes the face index and every mapped character, so different subsets of one face get
    // different tags.
    for (const auto& [glyph, character] : subset.characters) hash = (hash ^ character) * 16777619u;
    std::string tag;
    // Six base-26 digits of the hash, least significant first; a remainder of 0 gives A and 25
    // gives Z.
    for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
}

int AddFont(Document& document, const TrueTypeFont& font, const FaceSubset& subset) {
    const std::string name = SubsetTag(subset) + "+" + font.PostScriptName();
    const int file = document.AddStream(std::string(subset.file.begin(), subset.file.end()),
                                        " /Length1 " + std::to_string(subset.file.size()));
    int box[4];
    font.BoundingBox(box);
    const int flags = 32 | (font.ItalicAngle() != 0 ? 64 : 0);  // non-symbolic [, italic]
    const int descriptor = document.Add(
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) + " /FontBBox [" +
        std::to_string(box[0]) + " " + std::to_string(box[1]) + " " + std::to_string(box[2]) + " " +
        std::to_string(box[3]) + "] /ItalicAngle " + std::to_string(font.ItalicAngle()) + " /Ascent " +
        std::to_string(font.Ascent()) + " /Descent " + std::to_string(font.Descent()) + " /CapHeight " +
        std::to_string(font.CapHeight()) + " /StemV 80 /FontFile2 " + std::to_string(file) + " 0 R >>");
    std::string widths = "[";
    // Each used glyph gets its own entry in the form glyph [advance]; any glyph left out falls
    // back to /DW 1000.
    for (const auto& [glyph, advance] : subset.advances) widths += std::to_string(glyph) + " [" + Num(advance) + "] ";
    widths += "]";
    const int cidFont = document.Add(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
        std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 1000 /W " + widths + " >>");
    const int toUnicode = document.AddStream(ToUnicodeMap(subset));
    return document.Add("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                        " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                        " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
}

}  // namespace

std::vector<uint8_t> WritePdf(const std::vector<PageDrawing>& pages, const FontSet& fonts, const PdfInfo& info) {
    Document document;
    const int catalog = document.Reserve();
    const int pageTree = document.Reserve();
    const int resources = document.Reserve();

    // Embedded subsets are the ones written into /FontFile2 streams below; shaping yields both the
    // page runs and the per-face subsets those runs use.
    const ShapedDocument shaped = ShapePages(pages, fonts, TrueTypeFont::SubsetKind::Embedded);
    std::string kids;
    for (const ShapedPage& page : shaped.pages) {
        const int content = document.AddStream(PageContent(page));
        kids += std::to_string(document.Add("<< /Type /Page /Parent " + std::to_string(pageTree) +
                                            " 0 R /MediaBox [0 0 " + Num(page.width) + " " + Num(page.height) +
                                            "] /Resources " + std::to_string(resources) + " 0 R /Contents " +
                                            std::to_string(content) + " 0 R >>")) +
                " 0 R ";
    }

    std::string fontDictionary;
    for (const FaceSubset& subset : shaped.fonts)
        fontDictionary += "/F" + std::to_string(subset.face) + " " +
                          std::to_string(AddFont(document, *fonts.Face(subset.face), subset)) + " 0 R ";
    // One resources dictionary serves every page, so it lists every face used anywhere in the
    // document.
    document.Set(resources, "<< /Font << " + fontDictionary + ">> /ProcSet [/PDF /Text] >>");
    document.Set(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    document.Set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pageTree) + " 0 R >>");

    std::string infoDictionary = "<< /Producer " + TextString(L"Quorvel sheet server");
    const std::pair<const char*, const std::wstring*> entries[] = {{"Title", &info.title},
                                                                   {"Author", &info.author},
                                                                   {"Subject", &info.subject},
                                                                   {"Keywords", &info.keywords},
                                                                   {"Creator", &info.creator}};
    for (const auto& [key, value] : entries)
        if (!value->empty()) infoDictionary += std::string(" /") + key + " " + TextString(*value);
    const int infoObject = document.Add(infoDictionary + " >>");
    return document.Finish(catalog, infoObject);
}

}  // namespace sheet::render
