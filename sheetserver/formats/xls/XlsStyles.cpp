/*
 * Maps the model's cell formats to and from BIFF style records. On writing, WriteStyles makes one
 * FONT per distinct font key, one FORMAT per custom number format and one XF per model format, and
 * PaletteBuilder assigns each colour a palette slot. The records go out as PALETTE, FONT, FORMAT,
 * 15 style XFs, the cell XFs and STYLE, in that order, and StyleTable then maps model format i to
 * XF 15 + i. On reading, StyleReader stores each FONT, FORMAT, XF and PALETTE record as it
 * arrives. Once Resolve has run, every XF has become an interned model format that FormatOf looks
 * up.
 */
#include "formats/xls/XlsStyles.h"

#include "formats/xls/BiffWriter.h"
#include "formats/xls/ByteOrder.h"
#include "formats/xls/StyleCodes.h"
#include "formats/xls/XlsStrings.h"
#include "formats/xlsx/NumberFormats.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <span>

namespace sheet::xls {

namespace {

constexpr size_t kStyleXfCount = 15;  // the built-in style formats before the cells' own
constexpr uint16_t kStyleParentNone = 0xFFF;
// Packs two 7-bit colour indices, 64 in the low bits and 65 above them, into the XF's
// pattern-colour field.
constexpr uint16_t kDefaultPatternColors = 64 | 65 << 7;

// BIFF5 keeps four text orientations only: none, stacked, up and down.
uint8_t Biff5Orientation(int32_t orientation) {
    if (orientation == kStackedOrientation) return 1;
    // Any angle of 45 or more reads as up, any of -45 or less as down, and anything between as
    // none.
    if (orientation >= 45) return 2;
    if (orientation <= -45) return 3;
    return 0;
}

class PaletteBuilder {
public:
    // Starts from the default palette, so slots the book never claims keep their standard colours.
    PaletteBuilder() { std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), colors_); }
    // The index for a BGR colour; black is the automatic colour.
    uint16_t IndexOf(int32_t bgr) {
        // Black maps to the automatic colour, so an explicit black never takes a slot.
        if (bgr == 0) return kAutomaticColor;
        const uint32_t rgb = static_cast<uint32_t>(RgbToBgr(static_cast<uint32_t>(bgr)));
        // Only the first used_ slots are searched for an exact match. A colour that equals one of
        // the remaining default entries still takes a new slot, overwriting slot used_.
        for (size_t i = 0; i < used_; ++i)
            if (colors_[i] == rgb) return static_cast<uint16_t>(kFirstPaletteIndex + i);
        if (used_ < std::size(colors_)) {
            colors_[used_] = rgb;
            return static_cast<uint16_t>(kFirstPaletteIndex + used_++);
        }
        // Once all 56 slots hold the book's colours, each later new colour takes the closest
        // existing slot instead.
        return Nearest(rgb);
    }
    std::string Record() const {
        std::string data;
        AppendU16(data, static_cast<uint32_t>(std::size(colors_)));
        // Writes each entry with its bits 16-23 as the first byte and its low byte third, the
        // order that ReadPalette reverses.
        for (uint32_t rgb : colors_) AppendU32(data, (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
        return data;
    }

private:
    // Uses the squared distance over the three colour bytes, and the strict comparison keeps the
    // earlier slot on ties. For example, 0x102030 is 4 away from 0x102032 but only 1 away from
    // 0x112030, so the second wins.
    uint16_t Nearest(uint32_t rgb) const {
        size_t best = 0;
        long bestDistance = -1;
        for (size_t i = 0; i < std::size(colors_); ++i) {
            long distance = 0;
            for (int shift : {0, 8, 16}) {
                const long d = static_cast<long>(rgb >> shift & 0xFF) - static_cast<long>(colors_[i] >> shift & 0xFF);
                distance += d * d;
            }
            if (bestDistance < 0 || distance < bestDistance) bestDistance = distance, best = i;
        }
        return static_cast<uint16_t>(kFirstPaletteIndex + best);
    }

    uint32_t colors_[56];
    size_t used_ = 0;  // leading entries replaced by the book's own colours
};

// The size is stored in twentieths of a point (10.5 pt becomes 210), and the weight is 700 for
// bold and 400 otherwise. For BIFF5, fits turns false when the name has no exact form in the
// Western code page. BIFF8 names are always written.
std::string FontRecord(BiffVersion version, const FontKey& font, uint16_t color, bool& fits) {
    std::string data;
    AppendU16(data, static_cast<uint32_t>(std::lround(font.size * 20)));
    AppendU16(data, font.italic ? 0x0002 : 0);
    AppendU16(data, color);
    AppendU16(data, font.bold ? 700 : 400);
    AppendU16(data, 0);  // no super- or subscript
    AppendU8(data, ToBiff(kUnderline, font.underline, 0));
    AppendU8(data, 0);  // family
    AppendU8(data, 0);  // character set
    AppendU8(data, 0);
    if (version == BiffVersion::Biff8) AppendUnicodeString(data, font.name, true);
    else fits = AppendByteString(data, font.name, kWesternCodePage, true);
    return data;
}

// Font indices skip 4, which older readers reserve.
uint16_t FontIndexOfRecord(size_t record) { return static_cast<uint16_t>(record < 4 ? record : record + 1); }

// Builds a BIFF8 XF body of 20 bytes or a BIFF5 body of 16. A null cell gives a style XF with no
// parent, default alignment (vertical 2) and no attribute groups. A cell XF carries the format's
// alignment, wrap, rotation, indent and shrink.
std::string XfRecord(BiffVersion version, uint16_t font, uint16_t numberFormat, const CellFormat* cell) {
    std::string data;
    AppendU16(data, font);
    AppendU16(data, numberFormat);
    // Locked; a style format has no parent, a cell format's parent is Normal.
    AppendU16(data, cell ? 0x0001 : (0x0001 | 0x0004 | kStyleParentNone << 4));
    const uint8_t horizontal = cell ? ToBiff(kHorizontal, cell->horizontalAlignment, 0) : 0;
    const uint8_t vertical = cell ? ToBiff(kVertical, cell->verticalAlignment, 2) : 2;
    // The alignment byte holds horizontal in bits 0-2, wrap in bit 3 and vertical in bits 4-6.
    AppendU8(data, horizontal | (cell && cell->wrapText ? 0x08 : 0) | vertical << 4);
    // Which attribute groups the cell's own format sets (all of them) or,
    // for a style format, which ones cells may not override (none).
    const uint8_t usedGroups = cell ? 0xFC : 0;
    if (version == BiffVersion::Biff8) {
        AppendU8(data, cell ? RotationOf(cell->orientation) : 0);
        // The indent is clamped to its 4 bits, so 20 becomes 15; bit 4 is shrink-to-fit.
        AppendU8(data, cell ? (std::clamp(cell->indentLevel, 0, 15) | (cell->shrinkToFit ? 0x10 : 0)) : 0);
        AppendU8(data, usedGroups);
        AppendU32(data, 0);  // no borders
        AppendU32(data, 0);  // no fill pattern
        AppendU16(data, kDefaultPatternColors);
    } else {
        // BIFF5 shares one byte between the orientation (the low two bits) and the attribute-group
        // bits.
        AppendU8(data, (cell ? Biff5Orientation(cell->orientation) : 0) | usedGroups);
        AppendU32(data, kDefaultPatternColors);
        AppendU32(data, 0);
    }
    return data;
}

}  // namespace

// Every record is built in memory before any is written. If a font name or number format fails the
// code-page test, nothing reaches writer, and error holds the last failure found.
bool WriteStyles(BiffWriter& writer, const Workbook& book, StyleTable& table, std::wstring& error) {
    const BiffVersion version = writer.Version();
    PaletteBuilder palette;
    std::map<FontKey, uint16_t> fontIndex;
    std::vector<std::string> fontRecords;
    std::map<std::wstring, uint16_t> formatIds;
    std::vector<std::string> formatRecords;
    uint16_t nextFormatId = xlsx::kFirstCustomNumberFormatId;

    // Fonts are deduplicated by FontKey. Each new key gets the next FONT record and a palette
    // index for its colour.
    auto fontOf = [&](const CellFormat& format) -> uint16_t {
        const FontKey key = FontKey::Of(format);
        if (auto found = fontIndex.find(key); found != fontIndex.end()) return found->second;
        bool fits = true;
        fontRecords.push_back(FontRecord(version, key, palette.IndexOf(key.color), fits));
        if (!fits) error = L"a font name has characters this format's code page lacks";
        const uint16_t index = FontIndexOfRecord(fontRecords.size() - 1);
        fontIndex.emplace(key, index);
        return index;
    };
    auto numberFormatOf = [&](const std::wstring& text) -> uint16_t {
        // Built-in formats use their fixed ids and get no FORMAT record. Custom formats get ids
        // counting up from kFirstCustomNumberFormatId in order of first use, so the first two
        // distinct custom strings take that id and the one after it.
        if (auto builtIn = xlsx::BuiltInNumberFormatId(text)) return static_cast<uint16_t>(*builtIn);
        if (auto found = formatIds.find(text); found != formatIds.end()) return found->second;
        std::string data;
        AppendU16(data, nextFormatId);
        bool fits = true;
        // The FORMAT text has a two-byte length in BIFF8 and a one-byte length in BIFF5, matching
        // what ReadFormat expects.
        if (version == BiffVersion::Biff8) AppendUnicodeString(data, text, false);
        else fits = AppendByteString(data, text, kWesternCodePage, true);
        if (!fits) error = L"a number format has characters this format's code page lacks";
        formatRecords.push_back(std::move(data));
        formatIds.emplace(text, nextFormatId);
        return nextFormatId++;
    };

    // The default format makes the first four fonts, which every style
    // format refers to.
    const CellFormat& base = book.formats.empty() ? CellFormat{} : book.formats.front();
    // baseFont is record 0. The three copies written after it are not entered in fontIndex, so the
    // next distinct font becomes record 4, which skips to index 5.
    const uint16_t baseFont = fontOf(base);
    for (int i = 1; i < 4; ++i) {
        bool fits = true;
        fontRecords.push_back(FontRecord(version, FontKey::Of(base), palette.IndexOf(base.color), fits));
    }
    std::vector<std::string> cellXfs;
    table.xfOfFormat.clear();
    for (const CellFormat& format : book.formats) {
        const uint16_t font = fontOf(format);
        const uint16_t numberFormat = numberFormatOf(format.numberFormat);
        // Model format i becomes XF kStyleXfCount + i, so format 0 is XF 15. Formats may share
        // FONT and FORMAT records, but each gets its own XF.
        table.xfOfFormat.push_back(static_cast<uint16_t>(kStyleXfCount + cellXfs.size()));
        cellXfs.push_back(XfRecord(version, font, numberFormat, &format));
    }
    if (!error.empty()) return false;

    writer.Record(record::kPalette, palette.Record());
    for (const std::string& font : fontRecords) writer.Record(record::kFont, font);
    for (const std::string& format : formatRecords) writer.Record(record::kFormat, format);
    // All 15 style XFs are identical and use the base font and number format 0.
    for (size_t i = 0; i < kStyleXfCount; ++i) writer.Record(record::kXf, XfRecord(version, baseFont, 0, nullptr));
    for (const std::string& xf : cellXfs) writer.Record(record::kXf, xf);
    std::string normalStyle;
    AppendU16(normalStyle, 0x8000);  // built-in style of style format 0
    AppendU8(normalStyle, 0);        // Normal
    AppendU8(normalStyle, 0xFF);
    writer.Record(record::kStyle, normalStyle);
    return true;
}

// The size comes back from twentieths (200 gives 10 pt), and bold is any weight of 700 or more.
// The name starts at byte 14 in both versions, and a missing or short name keeps the default name.
void StyleReader::ReadFont(std::string_view data) {
    Font font;
    font.size = ReadU16(data, 0) / 20.0;
    font.italic = (ReadU16(data, 2) & 0x0002) != 0;
    font.color = ReadU16(data, 4);
    font.bold = ReadU16(data, 6) >= 700;
    font.underline = ReadU8(data, 10);
    size_t at = 14;
    auto name = version_ == BiffVersion::Biff8 ? ReadUnicodeString(data, at, true)
                                               : ReadByteString(data, at, codePage_, true);
    if (name) font.name = *name;
    fonts_.push_back(std::move(font));
    // After the fourth record, a copy fills slot 4 so that XF font index n finds element n. The
    // fifth record, index 5, lands at element 5.
    if (fonts_.size() == 4) fonts_.push_back(fonts_.back());  // index 4 is never stored
}

void StyleReader::ReadFormat(std::string_view data) {
    size_t at = 2;
    auto text = version_ == BiffVersion::Biff8 ? ReadUnicodeString(data, at, false)
                                               : ReadByteString(data, at, codePage_, true);
    if (text) numberFormats_.emplace(ReadU16(data, 0), std::move(*text));  // the first of an id counts
}

void StyleReader::ReadXf(std::string_view data) {
    Xf xf;
    xf.font = ReadU16(data, 0);
    xf.format = ReadU16(data, 2);
    const uint8_t alignment = ReadU8(data, 6);
    xf.horizontal = alignment & 0x07;
    xf.wrap = (alignment & 0x08) != 0;
    xf.vertical = alignment >> 4 & 0x07;
    if (version_ == BiffVersion::Biff8) {
        // BIFF8 keeps the rotation as the raw byte, and the indent is the low four bits of the
        // next byte.
        xf.rotation = ReadU8(data, 7);
        xf.indent = ReadU8(data, 8) & 0x0F;
        xf.shrink = (ReadU8(data, 8) & 0x10) != 0;
    } else {
        constexpr uint8_t kRotations[] = {0, kStackedRotation, 90, 180};
        // The low two bits of BIFF5's orientation byte pick an entry of kRotations.
        xf.rotation = kRotations[ReadU8(data, 7) & 0x03];
    }
    xfs_.push_back(xf);
}

void StyleReader::ReadPalette(std::string_view data) {
    const size_t count = ReadU16(data, 0);
    palette_.clear();
    // Each PALETTE record replaces the whole palette. The loop stops at the stated count or at the
    // end of the data, whichever comes first.
    for (size_t i = 0; i < count && 2 + 4 * i + 4 <= data.size(); ++i) {
        const uint32_t value = ReadU32(data, 2 + 4 * i);  // red, green, blue bytes
        // Moves the first byte to bits 16-23 and the third to bits 0-7, the same layout
        // PaletteBuilder's entries use.
        palette_.push_back(static_cast<int32_t>((value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF)) );
    }
}

int32_t StyleReader::ColorOf(uint16_t index) const {
    // Indices below kFirstPaletteIndex are shifted up, so they read the same slots as the indices
    // kFirstPaletteIndex above them. For example, index kFirstPaletteIndex + 2 reads slot 2 of the
    // file's palette, or of the default palette when the file gave fewer entries.
    if (index < kFirstPaletteIndex) index = static_cast<uint16_t>(index + kFirstPaletteIndex);
    const size_t slot = index - kFirstPaletteIndex;
    if (slot < palette_.size()) return RgbToBgr(static_cast<uint32_t>(palette_[slot]));
    if (slot < std::size(kDefaultPalette)) return RgbToBgr(kDefaultPalette[slot]);
    return 0;  // automatic and system colours
}

// The file's own FORMAT text wins over a built-in format with the same id. An id known to neither
// reads as General.
std::wstring StyleReader::NumberFormatOf(uint16_t id) const {
    if (auto found = numberFormats_.find(id); found != numberFormats_.end()) return found->second;
    if (auto builtIn = xlsx::BuiltInNumberFormat(id)) return std::wstring(*builtIn);
    return L"General";
}

// Must run after every style record of the file has been read. Each XF, in file order, becomes one
// interned format, so formatOfXf_ is indexed by XF number.
void StyleReader::Resolve(Workbook& book) {
    formatOfXf_.clear();
    FormatInterner formats(book);
    // Cells name their format in 16 bits: later ones are never used.
    const size_t usable = std::min<size_t>(xfs_.size(), size_t{UINT16_MAX} + 1);
    for (const Xf& xf : std::span(xfs_).first(usable)) {
        CellFormat format;
        // An XF that names a font the file lacks keeps CellFormat's defaults for every font field.
        if (xf.font < fonts_.size()) {
            const Font& font = fonts_[xf.font];
            format.fontName = font.name;
            format.fontSize = font.size;
            format.bold = font.bold;
            format.italic = font.italic;
            format.color = ColorOf(font.color);
            format.underline = ToModel(kUnderline, font.underline, -4142);
        }
        format.numberFormat = NumberFormatOf(xf.format);
        format.horizontalAlignment = ToModel(kHorizontal, xf.horizontal, 1);
        format.verticalAlignment = ToModel(kVertical, xf.vertical, -4107);
        format.wrapText = xf.wrap;
        format.orientation = OrientationOf(xf.rotation);
        format.indentLevel = xf.indent;
        format.shrinkToFit = xf.shrink;
        formatOfXf_.push_back(formats.Intern(format));
    }
}

// An XF index beyond those Resolve produced, or any index asked before Resolve runs, gives format
// 0.
uint32_t StyleReader::FormatOf(uint16_t xf) const { return xf < formatOfXf_.size() ? formatOfXf_[xf] : 0; }

}  // namespace sheet::xls
