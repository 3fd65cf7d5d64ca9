/*
 * Reads a binary workbook package into a Workbook. The order of steps is fixed. Read opens the zip
 * and parses the content types and the root relationships. It finds the workbook part, which must
 * carry the binary workbook content type, and reads its relationships. It then reads the workbook
 * part, the theme, the styles and the shared strings, and reads the sheets last. The sheets need
 * this earlier state: sheet names and extern sheet spans in formulas_, strings_ for shared string
 * cells, and formatOfXf_ for cell formats. Every extracted part draws on one inflate budget.
 * Methods report failure through Fail, which stores error_, and Read copies error_ out when its
 * own message is empty. ReadXlsb fills a fresh Workbook and moves it into the caller's only on
 * success.
 */
#include "formats/xls/ByteOrder.h"
#include "formats/xls/ColumnWidthReader.h"
#include "formats/xls/ErrorCodes.h"
#include "formats/xls/FormulaDecoder.h"
#include "formats/xls/RkNumber.h"
#include "formats/xls/SharedFormulas.h"
#include "formats/xls/XlsSource.h"
#include "formats/xlsb/RecordIds.h"
#include "formats/xlsb/RecordStream.h"
#include "formats/xlsb/Xlsb.h"
#include "formats/xlsb/XlsbStyles.h"
#include "formats/xlsx/Colors.h"
#include "formats/xlsx/DocumentProperties.h"
#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/Package.h"
#include "formats/xlsx/Worksheet.h"
#include "formats/xml/Utf8.h"
#include "formats/zip/ZipArchive.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace sheet {

namespace xlsb {
namespace {

using xls::ReadF64;
using xls::ReadU16;
using xls::ReadU32;
using xls::ReadU8;
using xls::RkValue;

// Larger files are refused: the whole package is held in memory.
constexpr size_t kMaxPackageBytes = 256u << 20;
// What all parts may inflate to together.
constexpr size_t kMaxInflatedBytes = 1024u << 20;
// A sheet name longer than this, or an empty one, fails the read as a damaged name.
constexpr size_t kMaxSheetNameChars = 31;
// Caps the up-front reserve at 65,536 strings, so a large claimed count cannot cause a huge
// allocation before the strings are read.
constexpr size_t kStringsReservedAtMost = 1u << 16;
// Every cell record starts with a 32-bit column at offset 0 and a field at offset 4 whose low 24
// bits are the cell format index. The value starts at offset 8.
constexpr size_t kCellHeader = 8;  // column and format
// The visibility state is in the low two bits of the first field of kBundleSh. Any nonzero state
// reads as hidden.
enum SheetState : uint32_t { kStateMask = 0x03, kVisible = 0 };

// One per kBundleSh record, in the order the workbook part lists them.
struct SheetEntry {
    bool visible = true;
    std::string relationshipId;
    std::wstring name;
};

// Holds the state that the steps of a single Read pass on to each other. Each step returns false
// after calling Fail, so the caller can stop at once.
class PackageReader {
public:
    PackageReader(Workbook& book, xls::XlsBookSource& source) : book_(book), source_(source) {}

    bool Read(std::string_view bytes, std::wstring& error);

private:
    // Takes the part's declared uncompressed size out of the budget before inflating it. With 1024
    // MB to spend, parts of 600 MB and then 500 MB fail at the second one.
    bool Extract(std::string_view part, std::string& content);
    bool ReadWorkbookPart(std::string_view part);
    bool ReadSharedStrings(std::string_view part);
    bool ReadSheets(const xlsx::Relationships& bookRels);
    // Parts the model keeps nothing of: macros, drawings, pivot caches.
    void NotePartsOutsideModel();
    bool ReadSheet(const SheetEntry& entry, const std::string& partName, std::string_view part);
    bool ReadCell(const Record& record, RecordReader& records, uint32_t row, Sheet& sheet);
    bool PutCell(Sheet& sheet, uint32_t row, std::string_view data, Value value, std::wstring formula);
    // The formula of a formula cell record from `at`: its tokens decoded,
    // or empty when they cannot be (noted as content outside the model).
    std::wstring Formula(std::string_view data, size_t at, RecordReader& records, uint32_t row, uint32_t col);
    void ReadProperties(const xlsx::Relationships& packageRels);
    bool Fail(std::wstring why) {
        error_ = std::move(why);
        return false;
    }
    static std::wstring SheetDamaged(const Sheet& sheet) {
        return L"the records of sheet " + sheet.name + L" are damaged";
    }

    Workbook& book_;
    xls::XlsBookSource& source_;
    zip::ZipArchive archive_;
    // One budget shared by every Extract call, the optional theme and property parts included.
    size_t inflateLeft_ = kMaxInflatedBytes;
    std::wstring error_;
    std::vector<SheetEntry> sheets_;
    // Indexed by the 32-bit string index of a shared string cell. An index past the end makes that
    // cell damaged.
    std::vector<std::wstring> strings_;
    // Maps a cell format index, in the order of the styles part, to a model format index. An index
    // past the end gives format 0.
    std::vector<uint32_t> formatOfXf_;
    xls::FormulaContext formulas_;
    // Cleared at the start of each sheet, because a shared formula record applies only within its
    // own sheet.
    xls::SharedFormulas shared_{xls::BiffVersion::Biff12};  // of the sheet being read
};

bool PackageReader::Extract(std::string_view part, std::string& content) {
    const zip::ZipEntry* entry = archive_.Find(part);
    if (!entry) return Fail(L"the package lacks its part " + xml::ToUtf16(part));
    if (entry->uncompressedSize > inflateLeft_)
        return Fail(L"the package is damaged: its parts would inflate past " +
                    std::to_wstring(kMaxInflatedBytes >> 20) + L" MB");
    inflateLeft_ -= entry->uncompressedSize;
    std::string why;
    if (!archive_.Extract(*entry, content, why)) return Fail(xml::ToUtf16(why));
    return true;
}

bool PackageReader::Read(std::string_view bytes, std::wstring& error) {
    // An empty message means a step has already stored its reason in error_ through Fail.
    auto fail = [&](std::wstring why) {
        error = why.empty() ? error_ : std::move(why);
        return false;
    };
    std::string why, xml;
    xlsx::ContentTypes types;
    xlsx::Relationships packageRels, bookRels;
    if (!archive_.Open(bytes, why)) return fail(xml::ToUtf16(why));
    if (!Extract(xlsx::kContentTypesPart, xml) || !xlsx::ParseContentTypes(std::move(xml), types, why) ||
        !Extract(xlsx::kRootRelationshipsPart, xml) ||
        !xlsx::ParseRelationships(std::move(xml), "", packageRels, why))
        return fail(xml::ToUtf16(why));
    // The main part must be internal, and its content type must match exactly. A macro-free
    // content type is refused as well.
    const xlsx::Relationship* main = packageRels.FindType(xlsx::rel::kOfficeDocument);
    if (!main || main->external) return fail(L"the package names no workbook part");
    if (types.TypeOf(main->part) != ctype::kWorkbook) return fail(L"the package is not a binary workbook");

    const std::string bookRelsPart = xlsx::RelationshipsPartOf(main->part);
    // Looking the part up first gives a clearer message than Extract's missing-part message.
    if (!archive_.Find(bookRelsPart)) return fail(L"the workbook part has no relationships");
    if (!Extract(bookRelsPart, xml) || !xlsx::ParseRelationships(std::move(xml), main->part, bookRels, why))
        return fail(xml::ToUtf16(why));

    std::string part;
    // The workbook part is read before the styles, the strings and the sheets, because it sets
    // date1904, the sheet list and the extern sheet spans that formulas use.
    if (!Extract(main->part, part) || !ReadWorkbookPart(part)) return fail({});
    // A theme that cannot be read only costs the colours that refer to it.
    std::vector<uint32_t> themeColors;
    const auto* theme = bookRels.FindType(xlsx::rel::kTheme);
    // Find runs first, so a missing theme only skips the theme colours. The styles part is then
    // read with an empty colour list.
    if (theme && !theme->external && archive_.Find(theme->part) && Extract(theme->part, xml))
        themeColors = xlsx::ReadThemeColors(xml);
    if (const auto* styles = bookRels.FindType(xlsx::rel::kStyles); styles && !styles->external) {
        if (!Extract(styles->part, part) || !ReadStylesPart(part, themeColors, book_, formatOfXf_, error_))
            return fail({});
    }
    if (const auto* strings = bookRels.FindType(xlsx::rel::kSharedStrings); strings && !strings->external) {
        if (!Extract(strings->part, part) || !ReadSharedStrings(part)) return fail({});
    }
    // Swapping with an empty string frees the last part's buffer before the sheets are read.
    std::string().swap(part);

    if (!ReadSheets(bookRels)) return fail({});
    // The check runs after ReadSheets, so a workbook whose every sheet was skipped or not added
    // fails here.
    if (book_.sheets.empty()) return fail(L"the workbook holds no sheets");
    NotePartsOutsideModel();
    ReadProperties(packageRels);
    return true;
}

bool PackageReader::ReadSheets(const xlsx::Relationships& bookRels) {
    // A part listed for two sheets is refused, so the same records are never read twice.
    std::set<std::string> partsRead;
    for (const SheetEntry& entry : sheets_) {
        const xlsx::Relationship* link = bookRels.FindId(entry.relationshipId);
        if (!link || link->external) return Fail(L"the sheet \"" + entry.name + L"\" has no part");
        if (!partsRead.insert(link->part).second) return Fail(L"two sheets share the part " + xml::ToUtf16(link->part));
        if (xlsx::IsRelationshipType(link->type, xlsx::rel::kChartsheet)) {
            xls::AddChartSheet(book_, entry.name, entry.visible);
            continue;
        }
        // Any relationship type other than worksheet or chartsheet is only noted, and the sheet is
        // skipped.
        if (!xlsx::IsRelationshipType(link->type, xlsx::rel::kWorksheet)) {
            source_.Note(L"macros");  // macro and dialog sheets
            continue;
        }
        std::string content;
        if (!Extract(link->part, content) || !ReadSheet(entry, link->part, content)) return false;
    }
    return true;
}

void PackageReader::NotePartsOutsideModel() {
    for (const zip::ZipEntry& entry : archive_.Entries()) {
        const std::string_view name = entry.name;
        auto under = [&](std::string_view folder) {
            // A name matches only when it is strictly longer than the prefix. "xl/vbaProject" has
            // no slash, so it also matches a file name that begins with it.
            return name.size() > folder.size() && zip::SameName(name.substr(0, folder.size()), folder);
        };
        if (under("xl/vbaProject")) source_.Note(L"macros");
        else if (under("xl/drawings/") || under("xl/charts/")) source_.Note(L"drawings");
        else if (under("xl/pivotCache")) source_.Note(L"pivot caches");
    }
}

bool PackageReader::ReadWorkbookPart(std::string_view part) {
    RecordReader records(part);
    auto first = records.Next();
    if (!first || first->id != brt::kBeginBook) return Fail(L"the workbook part does not begin as a workbook");
    // True for links within this workbook. A kExternSheet link index out of range counts as
    // external.
    std::vector<bool> linkInternal;
    while (auto record = records.Next()) {
        const std::string_view data = record->data;
        switch (record->id) {
            case brt::kEndBook: return true;
            case brt::kWbProp: book_.date1904 = (ReadU32(data, 0) & brt::kWbPropDate1904) != 0; break;
            case brt::kBundleSh: {
                SheetEntry entry;
                entry.visible = (ReadU32(data, 0) & kStateMask) == kVisible;
                // Skips the state flags and the 32-bit field after them.
                size_t at = 8;
                auto id = ReadWideString(data, at, 255);
                auto name = id ? ReadWideString(data, at, kMaxSheetNameChars) : std::nullopt;
                if (!name || name->empty()) return Fail(L"a sheet of the workbook has a damaged name");
                entry.relationshipId = xml::ToUtf8(*id);
                entry.name = std::move(*name);
                // Pushed for every listed sheet, chart and macro sheets included, so sheet indices
                // in formulas keep the workbook's order.
                formulas_.sheetNames.push_back(entry.name);
                sheets_.push_back(std::move(entry));
                break;
            }
            case brt::kSupSelf:
            case brt::kSupSame: linkInternal.push_back(true); break;
            case brt::kBeginSupBook: linkInternal.push_back(false); break;
            case brt::kExternSheet: {
                const size_t count = ReadU32(data, 0);
                // Stops at the count or at the first entry that would run past the data. With a
                // count of 3 and 28 bytes of data, the entries end at 16 and 28, and the third
                // would end at 40, so two spans are read.
                for (size_t i = 0; i < count && 4 + 12 * i + 12 <= data.size(); ++i) {
                    const size_t link = ReadU32(data, 4 + 12 * i);
                    xls::FormulaContext::SheetSpan span;
                    span.internal = link < linkInternal.size() && linkInternal[link];
                    span.first = static_cast<int32_t>(ReadU32(data, 8 + 12 * i));
                    span.last = static_cast<int32_t>(ReadU32(data, 12 + 12 * i));
                    formulas_.externSheets.push_back(span);
                }
                break;
            }
            default: break;
        }
    }
    // The loop ends without kEndBook either because a record was damaged or because the part
    // simply ran out.
    return Fail(records.Damaged() ? L"a record of the workbook part runs past its end"
                                  : L"the workbook part has no end");
}

bool PackageReader::ReadSharedStrings(std::string_view part) {
    RecordReader records(part);
    while (auto record = records.Next()) {
        if (record->id == brt::kBeginSst) {
            // Every string takes at least five bytes; a count beyond that is damage.
            if (ReadU32(record->data, 4) > part.size() / 5)
                return Fail(L"the shared string table claims more strings than the file holds");
            // Room is made for as many as a few megabytes hold; damage may
            // set the count far above what the table holds.
            strings_.reserve(std::min<size_t>(ReadU32(record->data, 4), kStringsReservedAtMost));
        } else if (record->id == brt::kSstItem) {
            size_t at = 1;  // after the flags: rich text runs and phonetic text follow the text
            auto text = ReadWideString(record->data, at, kMaxCellTextLength);
            if (!text)
                return Fail(L"the shared string table is damaged or holds a text longer than 32,767 characters");
            strings_.push_back(std::move(*text));
        }
    }
    if (records.Damaged()) return Fail(L"a record of the shared string table runs past its end");
    return true;
}

bool PackageReader::PutCell(Sheet& sheet, uint32_t row, std::string_view data, Value value, std::wstring formula) {
    const uint32_t col = ReadU32(data, 0);
    // Columns in the file start at 0 and must be below kMaxColumns.
    if (data.size() < kCellHeader || col >= static_cast<uint32_t>(kMaxColumns)) return Fail(SheetDamaged(sheet));
    if (sheet.cells.size() >= xlsx::kMaxCellsPerSheet)
        return Fail(L"sheet " + sheet.name + L" holds more cells than this application reads");
    // Infinities and NaNs are no cell values: a file holding one is damaged.
    if (value.kind == Value::Kind::Number && !std::isfinite(value.number))
        return Fail(L"a cell of sheet " + sheet.name + L" holds a number that is not finite");
    const uint32_t xf = ReadU32(data, 4) & 0xFFFFFF;
    // The model's references start at 1, so file row 0 and column 0 become cell (1, 1). A second
    // record for the same cell replaces the first.
    Cell& cell = sheet.cells[CellRef{static_cast<int32_t>(row) + 1, static_cast<int32_t>(col) + 1}];
    cell.value = std::move(value);
    cell.formula = std::move(formula);
    cell.format = xf < formatOfXf_.size() ? formatOfXf_[xf] : 0;
    return true;
}

std::wstring PackageReader::Formula(std::string_view data, size_t at, RecordReader& records, uint32_t row,
                                    uint32_t col) {
    // A token length that runs past the record leaves the tokens empty. Shared formula resolution
    // may still supply tokens.
    const size_t length = ReadU32(data, at);
    std::string_view tokens = at + 4 + length <= data.size() ? data.substr(at + 4, length) : std::string_view();
    // A cell of a shared formula names it; the formula's own record follows
    // the first cell that uses it.
    if (auto shared = records.NextIf(brt::kShrFmla); shared && shared->data.size() >= 20) {
        const std::string_view d = shared->data;  // the cells it covers, then its tokens
        const size_t sharedLength = ReadU32(d, 16);
        if (20 + sharedLength <= d.size())
            shared_.Add(ReadU32(d, 0), ReadU32(d, 4), ReadU32(d, 8), ReadU32(d, 12), d.substr(20, sharedLength));
    }
    // Resolution goes through shared_, with the cell's row and column, so a cell that refers to a
    // shared formula takes that formula's tokens.
    tokens = shared_.TokensOf(tokens, row, col);
    // Array formula records that follow the cell are consumed and dropped.
    while (records.NextIf(brt::kArrFmla)) {
    }
    std::wstring text;
    // A formula that cannot be decoded keeps the cell's stored result and is noted.
    if (tokens.empty() || !xls::DecodeFormula(tokens, xls::BiffVersion::Biff12, formulas_, row, col, text)) {
        text.clear();  // the result stays; the formula is one the model cannot hold
        source_.Note(L"formulas this application cannot read");
    }
    return text;
}

bool PackageReader::ReadCell(const Record& record, RecordReader& records, uint32_t row, Sheet& sheet) {
    const std::string_view data = record.data;
    const uint32_t col = ReadU32(data, 0);
    // Checks for `size` bytes after the 8-byte header.
    auto need = [&](size_t size) { return data.size() >= kCellHeader + size; };
    auto text = [&](size_t at) { return ReadWideString(data, at, kMaxCellTextLength); };
    switch (record.id) {
        case brt::kCellBlank: return PutCell(sheet, row, data, Value{}, {});
        case brt::kCellRk:
            if (!need(4)) break;
            return PutCell(sheet, row, data, Value::Num(RkValue(ReadU32(data, 8))), {});
        case brt::kCellReal:
            if (!need(8)) break;
            return PutCell(sheet, row, data, Value::Num(ReadF64(data, 8)), {});
        case brt::kCellBool:
            if (!need(1)) break;
            return PutCell(sheet, row, data, Value::Bool(ReadU8(data, 8) != 0), {});
        case brt::kCellError:
            if (!need(1)) break;
            return PutCell(sheet, row, data, Value::Err(xls::ErrorTextOf(ReadU8(data, 8))), {});
        case brt::kCellIsst: {
            const uint32_t index = ReadU32(data, 8);
            // The index is read before the size check, but it is used only after both checks pass.
            if (!need(4) || index >= strings_.size()) break;
            return PutCell(sheet, row, data, Value::Str(strings_[index]), {});
        }
        case brt::kCellSt: {
            auto value = text(8);
            if (!value) break;
            return PutCell(sheet, row, data, Value::Str(std::move(*value)), {});
        }
        case brt::kCellRString: {
            auto value = text(9);  // after the rich text flags
            if (!value) break;
            return PutCell(sheet, row, data, Value::Str(std::move(*value)), {});
        }
        case brt::kFmlaNum:
            if (!need(14)) break;
            // Layout: an 8-byte result at 8, a 16-bit field at 16 and the token length at 18.
            // need(14) means 22 bytes, which covers the length field.
            return PutCell(sheet, row, data, Value::Num(ReadF64(data, 8)), Formula(data, 18, records, row, col));
        case brt::kFmlaBool:
        case brt::kFmlaError: {
            // Layout: a 1-byte result at 8, a 16-bit field at 9 and the token length at 11.
            // need(7) means 15 bytes.
            if (!need(7)) break;
            const uint8_t byte = ReadU8(data, 8);
            Value value = record.id == brt::kFmlaBool ? Value::Bool(byte != 0) : Value::Err(xls::ErrorTextOf(byte));
            return PutCell(sheet, row, data, std::move(value), Formula(data, 11, records, row, col));
        }
        case brt::kFmlaString: {
            size_t at = kCellHeader;
            auto value = ReadWideString(data, at, kMaxCellTextLength);
            // After the result string come two bytes and then the 4-byte token length. Six bytes
            // must remain.
            if (!value || at + 6 > data.size()) break;
            return PutCell(sheet, row, data, Value::Str(std::move(*value)), Formula(data, at + 2, records, row, col));
        }
        default: return true;
    }
    // Only the `break` paths reach this point, each a record too short for its value.
    return Fail(SheetDamaged(sheet));
}

bool PackageReader::ReadSheet(const SheetEntry& entry, const std::string& partName, std::string_view part) {
    auto sheet = std::make_unique<Sheet>();
    sheet->name = entry.name;
    sheet->visible = entry.visible;
    shared_.Clear();
    RecordReader records(part);
    auto first = records.Next();
    if (!first || first->id != brt::kBeginSheet)
        return Fail(L"the part " + xml::ToUtf16(partName) + L" of sheet " + entry.name + L" is not a worksheet");
    // Cells that come before any kRowHdr record land in row 0.
    uint32_t row = 0;
    xls::ColumnWidthReader widths(kMaxColumns);
    while (auto record = records.Next()) {
        const std::string_view data = record->data;
        switch (record->id) {
            // A sheet joins the book only once kEndSheet is reached, so a damaged sheet leaves
            // book_.sheets unchanged.
            case brt::kEndSheet: book_.sheets.push_back(std::move(sheet)); return true;
            case brt::kRowHdr:
                row = ReadU32(data, 0);
                if (data.size() < 4 || row >= static_cast<uint32_t>(kMaxRows)) return Fail(SheetDamaged(*sheet));
                break;
            case brt::kColInfo:
                if (data.size() < 12) return Fail(SheetDamaged(*sheet));
                // Fields: first column, last column, then the width in 256ths, so 2560 becomes
                // 10.0.
                if (!widths.Set(*sheet, ReadU32(data, 0), ReadU32(data, 4), ReadU32(data, 8) / 256.0))
                    return Fail(L"sheet " + sheet->name + L" sets its column widths more often than a sheet can");
                break;
            case brt::kDrawing:
            case brt::kLegacyDrawing: source_.Note(L"drawings"); break;
            default:
                // Ids not matched above that fall in the cell range go to ReadCell. Every other
                // record is ignored.
                if (record->id <= brt::kFmlaError || record->id == brt::kCellRString) {
                    if (!ReadCell(*record, records, row, *sheet)) return false;
                }
        }
    }
    return Fail(records.Damaged() ? L"a record of sheet " + entry.name + L" runs past the end of its part"
                                  : L"the records of sheet " + entry.name + L" have no end");
}

void PackageReader::ReadProperties(const xlsx::Relationships& packageRels) {
    // Properties that cannot be read cost only themselves.
    for (auto [type, set] : {std::pair{xlsx::rel::kCoreProperties, xlsx::PropertySet::Core},
                             std::pair{xlsx::rel::kExtendedProperties, xlsx::PropertySet::Extended}}) {
        const xlsx::Relationship* found = packageRels.FindType(type);
        std::string xml, why;
        xlsx::PropertiesPart part;
        if (found && !found->external && archive_.Find(found->part) && Extract(found->part, xml))
            xlsx::ReadPropertiesPart(found->part, std::move(xml), set, part, book_.properties, why);
    }
    // A property part that failed may have stored a reason through Extract. Clearing error_ leaves
    // no stale message behind.
    error_.clear();
}

}  // namespace
}  // namespace xlsb

bool ReadXlsb(const std::wstring& path, Workbook& out, std::wstring& error) {
    std::string bytes;
    if (!xlsx::ReadWholeFile(path, xlsb::kMaxPackageBytes, bytes, error)) return false;
    auto source = std::make_shared<xls::XlsBookSource>();
    Workbook book;
    // Starting with no formats lets the styles part set them. If no styles part added any, one
    // default format is added below, so format 0 always exists.
    book.formats.clear();
    if (!xlsb::PackageReader(book, *source).Read(bytes, error)) return false;
    if (book.formats.empty()) book.formats.emplace_back();
    book.kind = FileKind::Xlsb;
    // The source holds what was noted as outside the model, and it stays with the workbook.
    book.source = std::move(source);
    book.path = path;
    out = std::move(book);
    return true;
}

}  // namespace sheet
