/*
 * Writes and reads the styles part of a binary workbook. WriteStylesPart writes one cell format
 * record per model format, in the model's order, so model format i is cell format i. It shares
 * font records between formats with the same FontKey and gives each custom number format text one
 * id from the first custom id up. It also writes a single fill pair, one border, one style format
 * and the Normal style. ReadStylesPart first collects the fonts, the number formats and only those
 * format records that lie inside the cell format group. It then turns each cell format into a
 * CellFormat, interns it into the book, and records the model index per cell format in formatOfXf.
 */
#include "formats/xlsb/XlsbStyles.h"

#include "formats/xls/ByteOrder.h"
#include "formats/xls/StyleCodes.h"
#include "formats/xlsb/RecordIds.h"
#include "formats/xlsb/RecordStream.h"
#include "formats/xlsx/Colors.h"
#include "formats/xlsx/NumberFormats.h"

#include <cmath>
#include <iterator>
#include <map>

namespace sheet::xlsb {

using namespace xls;  // byte order and the style codes binary workbooks share with legacy ones

namespace {

constexpr size_t kMaxNameChars = 255;
constexpr size_t kMaxFormatChars = 255;
// Font sizes are stored in twentieths of a point, so 11 pt is stored as 220.
constexpr uint32_t kTwipsPerPoint = 20;
// Far more cell formats than any application writes (the most the current
// one opens is 64,000), and few enough to keep their index in memory.
constexpr size_t kMaxCellXfs = 1u << 18;

// The colour type of a colour record, in its first byte above the
// "RGB is valid" bit.
enum ColorType : uint8_t { kAutoColor = 0, kIndexedColor = 1, kRgbColor = 2, kThemeColor = 3 };
// The low bit of a colour record's first byte. The colour type sits in the bits above it.
constexpr uint8_t kValidRgb = 0x01;
constexpr uint8_t kSystemForeground = 64, kSystemBackground = 65;

enum FontFlags : uint16_t { kItalic = 0x0002 };
enum FontWeight : uint16_t { kNormalWeight = 400, kBoldWeight = 700 };
enum FillPattern : uint32_t { kNoFill = 0, kGray125Fill = 0x11 };
enum XfFlags : uint16_t { kWrap = 0x0040, kShrinkToFit = 0x0100, kLocked = 0x1000 };
// Marks the style format, which has no parent. Cell formats name style format 0 as their parent.
constexpr uint16_t kNoParent = 0xFFFF;
// Which attribute groups a cell format sets itself: number format, font,
// alignment, border, fill and protection.
constexpr uint8_t kAllAttributeGroups = 0x3F;
constexpr uint8_t kMaxIndent = 15;

// Black is the automatic colour, as the model makes no difference.
void AppendColor(std::string& out, int32_t bgr) {
    // A colour of 0 is written as automatic. Otherwise the low byte of `bgr` is written first as
    // red: 0x0000FF writes FF 00 00 FF.
    if (bgr == 0) {
        AppendU8(out, kAutoColor << 1);
        AppendU8(out, 0);
        AppendU16(out, 0);
        AppendU32(out, 0);
        return;
    }
    AppendU8(out, kRgbColor << 1 | kValidRgb);
    AppendU8(out, 0);
    AppendU16(out, 0);  // no tint
    AppendU8(out, static_cast<uint32_t>(bgr) & 0xFF);
    AppendU8(out, static_cast<uint32_t>(bgr) >> 8 & 0xFF);
    AppendU8(out, static_cast<uint32_t>(bgr) >> 16 & 0xFF);
    AppendU8(out, 0xFF);
}

void AppendIndexedColor(std::string& out, uint8_t index) {
    AppendU8(out, kIndexedColor << 1);
    AppendU8(out, index);
    AppendU16(out, 0);
    AppendU32(out, 0);
}

// A colour record: its type, a palette or theme index, a tint in 1/32767
// steps, then red, green, blue and alpha.
int32_t ReadColor(std::string_view data, size_t at, const xlsx::ColorContext& colors) {
    // The type sits above the valid bit, so the byte is shifted right by one.
    const uint8_t type = ReadU8(data, at) >> 1;
    // The tint is signed: -16384 reads as about -0.5.
    const double tint = static_cast<int16_t>(ReadU16(data, at + 2)) / 32767.0;
    switch (type) {
        case kRgbColor: {
            // The bytes are assembled as 0xRRGGBB for ResolveColor, whatever order the model
            // keeps.
            const uint32_t rgb = ReadU8(data, at + 4) << 16 | ReadU8(data, at + 5) << 8 | ReadU8(data, at + 6);
            return xlsx::ResolveColor(xlsx::ColorKind::Rgb, rgb, tint, colors);
        }
        case kIndexedColor: return xlsx::ResolveColor(xlsx::ColorKind::Indexed, ReadU8(data, at + 1), tint, colors);
        case kThemeColor: return xlsx::ResolveColor(xlsx::ColorKind::Theme, ReadU8(data, at + 1), tint, colors);
        default: return 0;  // automatic
    }
}

std::string FontRecord(const FontKey& font) {
    std::string data;
    // The size is rounded to whole twips: 10.5 pt becomes 210.
    AppendU16(data, static_cast<uint32_t>(std::lround(font.size * kTwipsPerPoint)));
    AppendU16(data, font.italic ? kItalic : 0);
    AppendU16(data, font.bold ? kBoldWeight : kNormalWeight);
    AppendU16(data, 0);  // no super- or subscript
    AppendU8(data, ToBiff(kUnderline, font.underline, 0));
    AppendU8(data, 0);  // family
    AppendU8(data, 0);  // character set
    AppendU8(data, 0);
    AppendColor(data, font.color);
    AppendU8(data, 0);  // not a theme font
    AppendWideString(data, font.name);
    return data;
}

std::string FillRecord(uint32_t pattern) {
    std::string data;
    AppendU32(data, pattern);
    AppendIndexedColor(data, kSystemForeground);
    AppendIndexedColor(data, kSystemBackground);
    AppendU32(data, 0);                          // not a gradient
    // Five 8-byte doubles, all zero.
    for (int i = 0; i < 5; ++i) AppendF64(data, 0);  // gradient angle and extents
    AppendU32(data, 0);                          // no gradient stops
    return data;
}

std::string BorderRecord() {
    std::string data;
    AppendU8(data, 0);  // no diagonals
    for (int side = 0; side < 5; ++side) {  // top, bottom, left, right, diagonal: no line
        AppendU16(data, 0);
        AppendColor(data, 0);
    }
    return data;
}

// Fill and border are always index 0, the no-fill record and the only border. Without a model
// format (`cell` is null), the record takes bottom alignment code 2 and sets no attribute groups.
std::string XfRecord(uint16_t parent, uint16_t numberFormat, uint16_t font, const CellFormat* cell) {
    std::string data;
    AppendU16(data, parent);
    AppendU16(data, numberFormat);
    AppendU16(data, font);
    AppendU16(data, 0);  // fill
    AppendU16(data, 0);  // border
    AppendU8(data, cell ? RotationOf(cell->orientation) : 0);
    AppendU8(data, cell ? std::clamp<int32_t>(cell->indentLevel, 0, kMaxIndent) : 0);
    const uint16_t horizontal = cell ? ToBiff(kHorizontal, cell->horizontalAlignment, 0) : 0;
    // Horizontal alignment takes the low three bits and vertical the next three. The reader
    // unpacks them in the same way.
    const uint16_t vertical = cell ? ToBiff(kVertical, cell->verticalAlignment, 2) : 2;
    AppendU16(data, horizontal | vertical << 3 | (cell && cell->wrapText ? kWrap : 0) |
                        (cell && cell->shrinkToFit ? kShrinkToFit : 0) | kLocked);
    AppendU8(data, cell ? kAllAttributeGroups : 0);
    AppendU8(data, 0);
    return data;
}

void AddCounted(RecordWriter& out, uint32_t begin, uint32_t end, const std::vector<std::string>& records,
                uint32_t id) {
    std::string count;
    AppendU32(count, static_cast<uint32_t>(records.size()));
    out.Add(begin, count);
    for (const std::string& record : records) out.Add(id, record);
    out.Add(end);
}

}  // namespace

std::string WriteStylesPart(const Workbook& book) {
    std::map<FontKey, uint16_t> fontIndex;
    std::vector<std::string> fonts, numberFormats, cellXfs;
    std::map<std::wstring, uint16_t> formatIds;
    uint16_t nextFormatId = xlsx::kFirstCustomNumberFormatId;

    auto fontOf = [&](const CellFormat& format) {
        // A font is added only the first time its key is seen. Its index is its place in `fonts`.
        auto [found, added] = fontIndex.emplace(FontKey::Of(format), static_cast<uint16_t>(fonts.size()));
        if (added) fonts.push_back(FontRecord(found->first));
        return found->second;
    };
    auto numberFormatOf = [&](const std::wstring& text) -> uint16_t {
        // Built-in formats get their built-in id, and no kFmt record is written for them.
        if (auto builtIn = xlsx::BuiltInNumberFormatId(text)) return static_cast<uint16_t>(*builtIn);
        auto [found, added] = formatIds.emplace(text, nextFormatId);
        if (added) {
            std::string data;
            AppendU16(data, nextFormatId++);
            AppendWideString(data, text);
            numberFormats.push_back(std::move(data));
        }
        return found->second;
    };

    const CellFormat base = book.formats.empty() ? CellFormat{} : book.formats.front();
    // It runs while `fonts` is still empty, so the base font is always font 0. The style format
    // refers to it.
    const uint16_t baseFont = fontOf(base);
    for (const CellFormat& format : book.formats)
        cellXfs.push_back(XfRecord(0, numberFormatOf(format.numberFormat), fontOf(format), &format));

    RecordWriter out;
    out.Add(brt::kBeginStyleSheet);
    AddCounted(out, brt::kBeginFmts, brt::kEndFmts, numberFormats, brt::kFmt);
    AddCounted(out, brt::kBeginFonts, brt::kEndFonts, fonts, brt::kFont);
    // Cell formats refer only to fill 0.
    AddCounted(out, brt::kBeginFills, brt::kEndFills, {FillRecord(kNoFill), FillRecord(kGray125Fill)}, brt::kFill);
    AddCounted(out, brt::kBeginBorders, brt::kEndBorders, {BorderRecord()}, brt::kBorder);
    AddCounted(out, brt::kBeginCellStyleXfs, brt::kEndCellStyleXfs, {XfRecord(kNoParent, 0, baseFont, nullptr)},
               brt::kXf);
    AddCounted(out, brt::kBeginCellXfs, brt::kEndCellXfs, cellXfs, brt::kXf);
    std::string normal;
    // Points the Normal style at style format 0, the only one written.
    AppendU32(normal, 0);     // the style format above
    AppendU16(normal, 0x0001);  // built in
    AppendU8(normal, 0);      // Normal
    AppendU8(normal, 0xFF);   // no outline level
    AppendWideString(normal, L"Normal");
    AddCounted(out, brt::kBeginStyles, brt::kEndStyles, {normal}, brt::kStyle);
    out.Add(brt::kEndStyleSheet);
    return out.Take();
}

bool ReadStylesPart(std::string_view part, const std::vector<uint32_t>& themeColors, Workbook& book,
                    std::vector<uint32_t>& formatOfXf, std::wstring& error) {
    const xlsx::ColorContext colors{themeColors, xlsx::DefaultIndexedPalette()};
    std::vector<FontKey> fonts;
    std::map<uint16_t, std::wstring> numberFormats;
    std::vector<std::string_view> cellXfs;
    bool inCellXfs = false;
    auto damaged = [&](const wchar_t* what) {
        error = std::wstring(L"the styles part is damaged: ") + what;
        return false;
    };

    RecordReader records(part);
    while (auto record = records.Next()) {
        const std::string_view data = record->data;
        switch (record->id) {
            case brt::kFont: {
                // The fixed fields end at 21: the colour record at 12 to 19 and one byte at 20,
                // then the name.
                if (data.size() < 21) return damaged(L"a font record is too short");
                FontKey font{};
                font.size = ReadU16(data, 0) / static_cast<double>(kTwipsPerPoint);
                font.italic = (ReadU16(data, 2) & kItalic) != 0;
                // Any weight of 700 or more reads as bold.
                font.bold = ReadU16(data, 4) >= kBoldWeight;
                font.underline = ToModel(kUnderline, ReadU8(data, 8), -4142);
                font.color = ReadColor(data, 12, colors);
                size_t at = 21;
                auto name = ReadWideString(data, at, kMaxNameChars);
                if (!name) return damaged(L"a font name runs past its record");
                font.name = std::move(*name);
                fonts.push_back(std::move(font));
                break;
            }
            case brt::kFmt: {
                size_t at = 2;
                auto text = ReadWideString(data, at, kMaxFormatChars);
                if (!text) return damaged(L"a number format runs past its record");
                // If an id appears twice, the later text wins.
                numberFormats[ReadU16(data, 0)] = std::move(*text);
                break;
            }
            case brt::kBeginCellXfs: inCellXfs = true; break;
            case brt::kEndCellXfs: inCellXfs = false; break;
            case brt::kXf:
                if (!inCellXfs) break;  // a style's format: cells name only cell formats
                // 16 bytes is the length the writer produces. The reader uses bytes up to offset
                // 13.
                if (data.size() < 16) return damaged(L"a cell format record is too short");
                if (cellXfs.size() >= kMaxCellXfs) return damaged(L"it holds more cell formats than a workbook can");
                // The stored views point into `part`, and they are used before this function
                // returns.
                cellXfs.push_back(data);
                break;
            default: break;
        }
    }
    if (records.Damaged()) return damaged(L"a record runs past the end of the part");

    // Cleared here, so that after a successful read it holds exactly one entry per cell format, in
    // file order.
    formatOfXf.clear();
    FormatInterner interned(book);
    for (std::string_view xf : cellXfs) {
        CellFormat format;
        const uint16_t fontIndex = ReadU16(xf, 4);
        // A font index out of range leaves the font fields at their defaults.
        if (fontIndex < fonts.size()) fonts[fontIndex].ApplyTo(format);
        const uint16_t numberFormat = ReadU16(xf, 2);
        // A custom format with the same id takes precedence over the built-in one. An id that is
        // neither keeps the model's default number format.
        if (auto custom = numberFormats.find(numberFormat); custom != numberFormats.end())
            format.numberFormat = custom->second;
        else if (auto builtIn = xlsx::BuiltInNumberFormat(numberFormat))
            format.numberFormat = std::wstring(*builtIn);
        format.orientation = OrientationOf(ReadU8(xf, 10));
        format.indentLevel = ReadU8(xf, 11);
        const uint16_t flags = ReadU16(xf, 12);
        format.horizontalAlignment = ToModel(kHorizontal, flags & 0x07, 1);
        format.verticalAlignment = ToModel(kVertical, flags >> 3 & 0x07, -4107);
        format.wrapText = (flags & kWrap) != 0;
        format.shrinkToFit = (flags & kShrinkToFit) != 0;
        formatOfXf.push_back(interned.Intern(format));
    }
    return true;
}

}  // namespace sheet::xlsb
