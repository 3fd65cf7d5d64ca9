/*
 * Reads a legacy BIFF5 or BIFF8 workbook into a fresh model Workbook. ReadXls loads the whole
 * file, opens its compound file and hands the workbook stream to BookReader. The global records
 * come first and supply the version, code page, styles, sheet list, shared strings and name
 * tables. Each worksheet is then read from the offset its BOUNDSHEET record gives, and every cell
 * goes through PutCell. Content the model cannot hold is noted in the XlsBookSource instead of
 * being read, and the caller's workbook is replaced only once everything succeeds.
 */
#include "formats/xls/ByteOrder.h"
#include "formats/xls/ColumnWidthReader.h"
#include "formats/xls/CompoundFile.h"
#include "formats/xls/ErrorCodes.h"
#include "formats/xls/FormulaDecoder.h"
#include "formats/xls/PropertySets.h"
#include "formats/xls/RecordReader.h"
#include "formats/xls/RkNumber.h"
#include "formats/xls/SharedFormulas.h"
#include "formats/xls/Xls.h"
#include "formats/xls/XlsSource.h"
#include "formats/xls/XlsStrings.h"
#include "formats/xls/XlsStyles.h"
#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/Worksheet.h"
#include "formats/text/SheetLimits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace sheet {

namespace xls {
namespace {

// Larger files are refused: the whole file is held in memory.
constexpr size_t kMaxFileBytes = 256u << 20;
constexpr size_t kMaxCellText = kMaxCellTextLength;

// Built from one BOUNDSHEET record. offset is the absolute position of the sheet's BOF record in
// the workbook stream, and visible is true only when the record's hidden-state byte is 0.
struct SheetEntry {
    uint32_t offset = 0;
    bool visible = true;
    uint8_t type = 0;  // 0 worksheet, 1 macro sheet, 2 chart, 6 module
    std::wstring name;
};

enum SheetType : uint8_t { kWorksheetType = 0, kMacroSheetType = 1, kChartType = 2, kModuleType = 6 };

// Use once per stream. Read fills book_ and source_, and the sheet pass depends on the strings_,
// styles_, formulas_ and sheetOffsets_ that the global pass leaves.
class BookReader {
public:
    BookReader(std::string_view stream, Workbook& book, XlsBookSource& source)
        : stream_(stream), book_(book), source_(source) {}

    bool Read(std::wstring& error);
    BiffVersion Version() const { return version_; }

private:
    bool ReadGlobals(std::wstring& error);
    bool ReadSheet(const SheetEntry& entry, std::wstring& error);
    // The records of the sheet at `offset`: up to the next sheet's, as
    // sheets are stored one after another. A damaged file whose sheets
    // overlap so cannot make any record be read twice.
    std::string_view SheetRecords(uint32_t offset) const;
    // Passes over a substream nested in a sheet, up to its EOF.
    static bool SkipSubstream(RecordReader& records);
    bool ReadSharedStrings(const BiffRecord& first, RecordReader& records, std::wstring& error);
    // Reads a cell record of the worksheet; false with error for damage.
    bool ReadCell(const BiffRecord& record, RecordReader& records, Sheet& sheet, std::wstring& error);
    bool PutCell(Sheet& sheet, uint16_t row, uint16_t col, uint16_t xf, Value value, std::wstring formula,
                 std::wstring& error);
    std::optional<std::wstring> ReadText(std::string_view data, size_t at) const;
    
    std::string_view stream_;
    Workbook& book_;
    XlsBookSource& source_;
    BiffVersion version_ = BiffVersion::Biff8;
    uint16_t codePage_ = kWesternCodePage;
    std::unique_ptr<StyleReader> styles_;
    std::vector<std::wstring> strings_;
    std::vector<SheetEntry> sheets_;
    std::vector<uint32_t> sheetOffsets_;  // in the order of the stream
    FormulaContext formulas_;

    SharedFormulas shared_{BiffVersion::Biff8};  // of the sheet being read; BIFF5 lays exp tokens out alike
};

std::optional<std::wstring> BookReader::ReadText(std::string_view data, size_t at) const {
    return version_ == BiffVersion::Biff8 ? ReadUnicodeString(data, at, false)
                                          : ReadByteString(data, at, codePage_, false);
}

// upper_bound finds the first sheet offset above this one. The view keeps the stream from its
// start up to that offset, so the reader, started at `offset`, keeps offsets relative to the
// stream. With sheets at 100, 500 and 900, the sheet at 500 reads bytes 500 to 899, and the last
// sheet reads to the stream's end.
std::string_view BookReader::SheetRecords(uint32_t offset) const {
    const auto next = std::upper_bound(sheetOffsets_.begin(), sheetOffsets_.end(), offset);
    return stream_.substr(0, next == sheetOffsets_.end() ? stream_.size() : *next);
}

bool BookReader::Read(std::wstring& error) {
    if (!ReadGlobals(error)) return false;
    for (const SheetEntry& entry : sheets_) sheetOffsets_.push_back(entry.offset);
    std::sort(sheetOffsets_.begin(), sheetOffsets_.end());
    // After sorting, equal offsets sit next to each other. Two sheets at one offset would both
    // read the same records.
    if (std::adjacent_find(sheetOffsets_.begin(), sheetOffsets_.end()) != sheetOffsets_.end()) {
        error = L"two sheets of the workbook share their records";
        return false;
    }
    // Runs once every global FONT, FORMAT, XF and PALETTE record has been read, and before any
    // cell asks FormatOf for its format.
    styles_->Resolve(book_);
    // Sheets enter the book in BOUNDSHEET order. Chart sheets go in as empty placeholders, and
    // worksheets go in when their EOF is reached.
    for (const SheetEntry& entry : sheets_) {
        if (entry.type == kChartType) {
            AddChartSheet(book_, entry.name, entry.visible);
            continue;
        }
        if (entry.type != kWorksheetType) {
            source_.Note(L"macros");
            continue;
        }
        if (!ReadSheet(entry, error)) return false;
    }
    if (book_.sheets.empty()) {
        error = L"the workbook holds no sheets";
        return false;
    }
    return true;
}

bool BookReader::ReadGlobals(std::wstring& error) {
    RecordReader records(stream_, 0);
    auto bof = records.Next();
    // The first record must be a BOF whose second word names the globals substream. Its first word
    // is the BIFF version.
    if (!bof || bof->id != record::kBof || ReadU16(bof->data, 2) != kGlobalsSubstream) {
        error = L"the workbook stream does not begin with its global records";
        return false;
    }
    const uint16_t biffVersion = ReadU16(bof->data, 0);
    if (biffVersion == 0x0600) version_ = BiffVersion::Biff8;
    else if (biffVersion == 0x0500) version_ = BiffVersion::Biff5;
    else {
        error = L"the workbook is in a BIFF version this application does not read";
        return false;
    }
    codePage_ = version_ == BiffVersion::Biff8 ? kUtf16CodePage : kWesternCodePage;
    styles_ = std::make_unique<StyleReader>(version_, codePage_);
    while (auto record = records.Next()) {
        switch (record->id) {
            case record::kEof: return true;
            case record::kFilePass:
                error = L"the workbook is protected by a password";
                return false;
            case record::kCodePage:
                codePage_ = ReadU16(record->data, 0);
                if (codePage_ == 0x8001) codePage_ = kWesternCodePage;  // as the format says: 1252
                styles_->SetCodePage(codePage_);
                break;
            case record::kDateMode: book_.date1904 = ReadU16(record->data, 0) == 1; break;
            case record::kFont: styles_->ReadFont(record->data); break;
            case record::kFormat: styles_->ReadFormat(record->data); break;
            case record::kXf: styles_->ReadXf(record->data); break;
            case record::kPalette: styles_->ReadPalette(record->data); break;
            // BOUNDSHEET layout: a 32-bit offset at 0, the hidden state at 4, the sheet type at 5
            // and the name from 6. Names also go to the formula context in the same order.
            case record::kBoundSheet: {
                SheetEntry entry;
                entry.offset = ReadU32(record->data, 0);
                entry.visible = ReadU8(record->data, 4) == 0;
                entry.type = ReadU8(record->data, 5);
                size_t at = 6;
                auto name = version_ == BiffVersion::Biff8 ? ReadUnicodeString(record->data, at, true)
                                                           : ReadByteString(record->data, at, codePage_, true);
                if (!name || name->empty()) {
                    error = L"a sheet of the workbook has a damaged name";
                    return false;
                }
                entry.name = *name;
                formulas_.sheetNames.push_back(entry.name);
                sheets_.push_back(std::move(entry));
                break;
            }
            case record::kSst:
                if (!ReadSharedStrings(*record, records, error)) return false;
                break;
            case record::kExternSheet: formulas_.ReadExternSheet(record->data, version_); break;
            case record::kSupBook: formulas_.ReadSupBook(record->data); break;
            case record::kName: formulas_.ReadName(record->data, version_, codePage_); break;
            case record::kObProj: source_.Note(L"macros"); break;
            default: break;
        }
    }
    // The loop ends without an EOF either because a record ran past the stream, which Damaged
    // reports, or because the stream simply ended.
    error = records.Damaged() ? L"a record of the workbook runs past the end of its stream"
                              : L"the workbook's global records have no end";
    return false;
}

// The SST record and every CONTINUE record directly after it form one ContinuedData, because
// strings may cross record bounds. The header holds two 32-bit counts, and the second is the
// number of strings read.
bool BookReader::ReadSharedStrings(const BiffRecord& first, RecordReader& records, std::wstring& error) {
    ContinuedData data;
    data.Add(first.data);
    while (auto next = records.NextIf(record::kContinue)) data.Add(next->data);
    uint32_t total = 0, unique = 0;
    if (!data.ReadU32(total) || !data.ReadU32(unique)) {
        error = L"the shared string table is damaged";
        return false;
    }
    // Every string takes at least three bytes; a count beyond that is damage.
    if (unique > stream_.size() / 3) {
        error = L"the shared string table claims more strings than the file holds";
        return false;
    }
    // Each string is kept as it is read: the count alone, which damage may
    // set far above what the table holds, allocates nothing.
    strings_.clear();
    // Strings are kept in table order, so a LABELSST index of 0 means the first string.
    for (uint32_t i = 0; i < unique; ++i) {
        std::wstring text;
        if (!data.ReadString(text, kMaxCellText)) {
            error = L"the shared string table is damaged or holds a text longer than 32,767 characters";
            return false;
        }
        strings_.push_back(std::move(text));
    }
    return true;
}

// Refuses, in this order, a column past the BIFF limit, a sheet already at the cell limit, a
// non-finite number and an oversized text. Only after all four checks is the cell stored.
bool BookReader::PutCell(Sheet& sheet, uint16_t row, uint16_t col, uint16_t xf, Value value, std::wstring formula,
                         std::wstring& error) {
    if (col >= kMaxBiffColumns) {
        error = L"a cell of sheet " + sheet.name + L" lies beyond column IV";
        return false;
    }
    // Every stored cell counts here, blanks included. A record for a cell that is already present
    // still fails once the limit is reached.
    if (sheet.cells.size() >= xlsx::kMaxCellsPerSheet) {
        error = L"sheet " + sheet.name + L" holds more cells than this application reads";
        return false;
    }
    // Infinities and NaNs are no cell values: a file holding one is damaged.
    if (value.kind == Value::Kind::Number && !std::isfinite(value.number)) {
        error = L"a cell of sheet " + sheet.name + L" holds a number that is not finite";
        return false;
    }
    if (value.kind == Value::Kind::Text && value.text.size() > kMaxCellText) {
        error = L"a cell of sheet " + sheet.name + L" holds a text longer than 32,767 characters";
        return false;
    }
    // The file counts rows and columns from 0 and the model from 1, so row 0, column 0 becomes
    // CellRef{1, 1}. A later record for the same cell replaces its value, formula and format.
    Cell& cell = sheet.cells[CellRef{row + 1, col + 1}];
    cell.value = std::move(value);
    cell.formula = std::move(formula);
    cell.format = styles_->FormatOf(xf);
    return true;
}

bool BookReader::ReadCell(const BiffRecord& record, RecordReader& records, Sheet& sheet, std::wstring& error) {
    std::string_view data = record.data;
    // Every cell record starts with its row, its column and its XF index, as three 16-bit words.
    const uint16_t row = ReadU16(data, 0), col = ReadU16(data, 2), xf = ReadU16(data, 4);
    auto damaged = [&]() {
        error = L"a cell record of sheet " + sheet.name + L" is damaged";
        return false;
    };
    switch (record.id) {
        case record::kNumber:
            if (data.size() < 14) return damaged();
            return PutCell(sheet, row, col, xf, Value::Num(ReadF64(data, 6)), {}, error);
        case record::kRk:
            if (data.size() < 10) return damaged();
            return PutCell(sheet, row, col, xf, Value::Num(RkValue(ReadU32(data, 6))), {}, error);
        // MULRK: after the row and first column come 6-byte pairs of XF index and RK value, then a
        // last column that is not read. Columns count up from the first. An 18-byte record gives
        // (18 - 6) / 6 = 2 cells, read at bytes 4 and 10.
        case record::kMulRk: {
            if (data.size() < 6) return damaged();
            const size_t count = (data.size() - 6) / 6;
            for (size_t i = 0; i < count; ++i) {
                const size_t at = 4 + 6 * i;
                if (!PutCell(sheet, row, static_cast<uint16_t>(col + i), ReadU16(data, at),
                             Value::Num(RkValue(ReadU32(data, at + 2))), {}, error))
                    return false;
            }
            return true;
        }
        case record::kLabelSst: {
            const uint32_t index = ReadU32(data, 6);
            // The index must name a string the SST held. A LABELSST with no SST before it finds
            // the table empty and counts as damaged.
            if (data.size() < 10 || index >= strings_.size()) return damaged();
            return PutCell(sheet, row, col, xf, Value::Str(strings_[index]), {}, error);
        }
        case record::kLabel:
        case record::kRString: {
            auto text = ReadText(data, 6);
            if (!text) return damaged();
            return PutCell(sheet, row, col, xf, Value::Str(std::move(*text)), {}, error);
        }
        // Byte 7 decides the kind of value: nonzero makes byte 6 an error code, and zero makes it
        // a boolean.
        case record::kBoolErr: {
            if (data.size() < 8) return damaged();
            const uint8_t value = ReadU8(data, 6);
            return PutCell(sheet, row, col, xf,
                           ReadU8(data, 7) ? Value::Err(ErrorTextOf(value)) : Value::Bool(value != 0), {}, error);
        }
        case record::kBlank:
            return PutCell(sheet, row, col, xf, Value{}, {}, error);
        // MULBLANK holds one 2-byte XF index per cell. A 10-byte record gives (10 - 6) / 2 = 2
        // blanks, with XF indices at bytes 4 and 6.
        case record::kMulBlank: {
            if (data.size() < 6) return damaged();
            const size_t count = (data.size() - 6) / 2;
            for (size_t i = 0; i < count; ++i)
                if (!PutCell(sheet, row, static_cast<uint16_t>(col + i), ReadU16(data, 4 + 2 * i), Value{}, {}, error))
                    return false;
            return true;
        }
        case record::kFormula: {
            if (data.size() < 22) return damaged();
            // A SHAREDFMLA record right after a formula cell defines a shared range. It is added
            // before this cell's tokens are resolved, so the first cell's own exp token already
            // finds it. Its layout: first and last row as 16-bit words, first and last column as
            // bytes, token length at 8 and tokens from 10.
            if (auto sharedRecord = records.NextIf(record::kSharedFormula)) {
                std::string_view shared = sharedRecord->data;
                const size_t length = ReadU16(shared, 8);
                if (shared.size() < 10 + length) return damaged();
                shared_.Add(ReadU16(shared, 0), ReadU16(shared, 2), ReadU8(shared, 4), ReadU8(shared, 5),
                            shared.substr(10, length));
            }
            // ARRAY records that follow the cell are passed over, and their contents are not kept.
            while (records.NextIf(record::kArray)) {
            }
            Value value;
            // The 8-byte result at offset 6 is a double unless its last two bytes, 12 and 13, are
            // 0xFFFF. In that case byte 6 gives the result's type and byte 8 its boolean or error
            // value.
            if (ReadU16(data, 12) != 0xFFFF) {
                value = Value::Num(ReadF64(data, 6));
            } else {
                switch (ReadU8(data, 6)) {
                    case 0:  // text, in the STRING record that follows
                        if (auto string = records.NextIf(record::kString)) {
                            auto text = ReadText(string->data, 0);
                            if (!text) return damaged();
                            value = Value::Str(std::move(*text));
                        }
                        break;
                    case 1: value = Value::Bool(ReadU8(data, 8) != 0); break;
                    case 2: value = Value::Err(ErrorTextOf(ReadU8(data, 8))); break;
                    default: value = Value::Str(L""); break;
                }
            }
            // The token length is a 16-bit word at 20, and the tokens follow from 22. A length
            // that runs past the record, or a decode that fails, leaves the formula empty.
            constexpr size_t tokensAt = 20;
            const size_t length = ReadU16(data, tokensAt);
            std::wstring formula;
            if (tokensAt + 2 + length > data.size() ||
                !DecodeFormula(shared_.TokensOf(data.substr(tokensAt + 2, length), row, col), version_, formulas_, row,
                               col, formula))
                formula.clear();  // the result stays; the formula is one the model cannot hold
            // A cell that ends up without formula text marks the book, so that a save can refuse
            // rather than write only the result.
            if (formula.empty()) source_.Note(L"formulas this application cannot read");
            return PutCell(sheet, row, col, xf, std::move(value), std::move(formula), error);
        }
        default: return true;
    }
}

// Starts at depth 1 because the caller already read the opening BOF. Each nested BOF raises the
// depth, so only the matching EOF ends the pass. Returns false when the records run out first.
bool BookReader::SkipSubstream(RecordReader& records) {
    for (int depth = 1; depth > 0;) {
        auto record = records.Next();
        if (!record) return false;
        if (record->id == record::kBof) ++depth;
        else if (record->id == record::kEof) --depth;
    }
    return true;
}

bool BookReader::ReadSheet(const SheetEntry& entry, std::wstring& error) {
    auto sheet = std::make_unique<Sheet>();
    sheet->name = entry.name;
    sheet->visible = entry.visible;
    // Shared formulas are keyed by row and column within a single sheet, so the previous sheet's
    // entries must not carry over.
    shared_.Clear();
    RecordReader records(SheetRecords(entry.offset), entry.offset);
    ColumnWidthReader widths(kMaxBiffColumns);
    auto bof = records.Next();
    if (!bof || bof->id != record::kBof) {
        error = L"the records of sheet " + entry.name + L" are missing";
        return false;
    }
    while (auto record = records.Next()) {
        switch (record->id) {
            case record::kEof: book_.sheets.push_back(std::move(sheet)); return true;
            case record::kBof:  // an embedded chart's own records
                source_.Note(L"drawings");
                if (!SkipSubstream(records)) {
                    error = L"the records of sheet " + entry.name + L" are damaged";
                    return false;
                }
                break;
            case record::kObj: source_.Note(L"drawings"); break;
            // The stored width is divided by 256, so 2560 gives a width of 10.0.
            case record::kColInfo:
                if (!widths.Set(*sheet, ReadU16(record->data, 0), ReadU16(record->data, 2),
                                ReadU16(record->data, 4) / 256.0)) {
                    error = L"sheet " + entry.name + L" sets its column widths more often than a sheet can";
                    return false;
                }
                break;
            case record::kSxView: source_.Note(L"pivot tables"); break;
            default:
                if (!ReadCell(*record, records, *sheet, error)) return false;
        }
    }
    error = records.Damaged() ? L"a record of sheet " + entry.name + L" runs past the end of its records"
                              : L"the records of sheet " + entry.name + L" have no end";
    return false;
}

}  // namespace
}  // namespace xls

bool ReadXls(const std::wstring& path, Workbook& out, std::wstring& error) {
    std::string bytes;
    if (!xlsx::ReadWholeFile(path, xls::kMaxFileBytes, bytes, error)) return false;
    xls::CompoundFile file;
    std::string why;
    std::string stream;
    if (!file.Open(bytes, why) ||
        !file.ReadStream(file.HasEntry(L"Workbook") ? L"Workbook" : L"Book", xls::kMaxFileBytes, stream, why)) {
        error = std::wstring(why.begin(), why.end());
        return false;
    }
    auto source = std::make_shared<xls::XlsBookSource>();
    // Macro and pivot cache storages are detected by their entry names alone, and recorded before
    // any record is read.
    if (file.HasEntry(L"_VBA_PROJECT_CUR")) source->contentOutsideModel.push_back(L"macros");
    if (file.HasEntry(L"_SX_DB_CUR")) source->contentOutsideModel.push_back(L"pivot caches");

    Workbook book;
    // Formats are emptied so that only those added while reading remain. If none are added, one
    // default-constructed format is put back afterwards.
    book.formats.clear();
    xls::BookReader reader(stream, book, *source);
    if (!reader.Read(error)) return false;
    if (book.formats.empty()) book.formats.emplace_back();
    xls::ReadPropertySets(file, book.properties);
    book.kind = reader.Version() == xls::BiffVersion::Biff8 ? FileKind::Xls : FileKind::Xls95;
    book.source = std::move(source);
    book.path = path;
    // The result is built in a local book and moved into out only here, so every earlier failure
    // leaves out as it was.
    out = std::move(book);
    return true;
}

}  // namespace sheet
