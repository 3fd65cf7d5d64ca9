/*
 * Writes a workbook as a BIFF5 or BIFF8 workbook stream and packs it, with the property-set
 * streams, into a compound file. BookWriter::Write first checks that sheet names and cell
 * positions fit the version. It then builds the style records and each sheet's substream before
 * the globals, because the sheet cells fill the shared-string table and the formula sheet
 * references that the globals carry. The globals are placed in front of the sheet substreams, and
 * each BOUNDSHEET offset is patched with its sheet's position once the globals' length is known.
 * Any failure returns false with error set before the file at path is replaced.
 */
#include "formats/xls/BiffWriter.h"
#include "formats/xls/ByteOrder.h"
#include "formats/xls/CompoundFile.h"
#include "formats/xls/ErrorCodes.h"
#include "formats/xls/FormulaEncoder.h"
#include "formats/xls/PropertySets.h"
#include "formats/xls/StringTable.h"
#include "formats/xls/Xls.h"
#include "formats/xls/XlsStrings.h"
#include "formats/xls/XlsStyles.h"
#include "formats/xlsx/FileAccess.h"
#include "model/Address.h"
#include "model/ColumnWidthRuns.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sheet {

namespace xls {
namespace {

std::wstring CellName(const Sheet& sheet, CellRef ref) { return L"cell " + sheet.name + L"!" + FormatCellRef(ref); }

class BookWriter {
public:
    BookWriter(const Workbook& book, BiffVersion version)
        : book_(book), version_(version), out_(version), formulaSheets_(SheetNames(book)) {}

    bool Write(std::string& stream, std::wstring& error);

private:
    bool CheckFits(std::wstring& error) const;
    void Bof(uint16_t substream);
    void Globals(std::vector<size_t>& sheetOffsets, std::wstring& error);
    bool SheetCells(const Sheet& sheet, std::wstring& error);
    void CellHeader(std::string& data, CellRef ref, uint32_t format) const;
    bool ValueRecord(const Sheet& sheet, CellRef ref, const Cell& cell, std::wstring& error);
    // A formula with its last result; false when the formula cannot be
    // encoded (the caller then writes the result alone), true with `error`
    // set when the cell cannot be written at all.
    bool FormulaRecord(const Sheet& sheet, CellRef ref, const Cell& cell, std::wstring& error);
    void ExternalSheets();
    // One COLINFO record per run of columns of the same width.
    void ColumnWidths(const Sheet& sheet);
    static std::vector<std::wstring> SheetNames(const Workbook& book) {
        std::vector<std::wstring> names;
        for (const auto& sheet : book.sheets) names.push_back(sheet->name);
        return names;
    }

    const Workbook& book_;
    BiffVersion version_;
    BiffWriter out_;
    StyleTable styles_;
    StringTable strings_;
    FormulaSheets formulaSheets_;
};

// Only BIFF5 sheet names get the code-page check, since BIFF8 stores them as Unicode. Rows and
// columns are 1-based here, so a ref is out of range only when it lies past kMaxBiffRows or
// kMaxBiffColumns.
bool BookWriter::CheckFits(std::wstring& error) const {
    for (const auto& sheet : book_.sheets) {
        if (version_ == BiffVersion::Biff5 && !FitsCodePage(sheet->name, kWesternCodePage)) {
            error = L"the sheet name \"" + sheet->name +
                    L"\" has characters the Excel 5.0/95 format cannot hold (it has no Unicode text)";
            return false;
        }
        for (const auto& [ref, cell] : sheet->cells) {
            if (ref.row > kMaxBiffRows || ref.col > kMaxBiffColumns) {
                error = CellName(*sheet, ref) + L" lies beyond the 65,536 rows and 256 columns of the format";
                return false;
            }
        }
    }
    return true;
}

void BookWriter::Bof(uint16_t substream) {
    std::string data;
    // 0x0600 marks BIFF8 and 0x0500 marks BIFF5; the BIFF8 BOF is 8 bytes longer, 16 bytes in all.
    AppendU16(data, version_ == BiffVersion::Biff8 ? 0x0600 : 0x0500);
    AppendU16(data, substream);
    AppendU16(data, 0x0DBB);  // build
    AppendU16(data, 0x07CC);  // year
    if (version_ == BiffVersion::Biff8) {
        AppendU32(data, 0);
        AppendU32(data, 0x06);  // lowest version that reads it
    }
    out_.Record(record::kBof, data);
}

bool BookWriter::Write(std::string& stream, std::wstring& error) {
    if (!CheckFits(error)) return false;
    // Cell records are made first: they fill the shared strings, which the
    // globals hold.
    std::vector<std::string> sheetStreams;
    // WriteStyles writes into out_, and its bytes are set aside here to be appended after the
    // first globals records.
    if (!WriteStyles(out_, book_, styles_, error)) return false;
    const std::string styleRecords = out_.Bytes();
    for (const auto& sheet : book_.sheets) {
        // Each sheet gets a fresh writer so that its substream can be placed after the globals
        // later.
        out_ = BiffWriter(version_);
        if (!SheetCells(*sheet, error)) return false;
        sheetStreams.push_back(out_.Bytes());
    }

    out_ = BiffWriter(version_);
    Bof(kGlobalsSubstream);
    std::string data;
    AppendU16(data, version_ == BiffVersion::Biff8 ? kUtf16CodePage : kWesternCodePage);
    out_.Record(record::kCodePage, data);
    data.clear();
    for (uint32_t value : {0u, 0u, 0x3000u, 0x2000u, 0x38u, 0u, 0u, 1u, 0x258u}) AppendU16(data, value);
    out_.Record(record::kWindow1, data);
    data.clear();
    AppendU16(data, book_.date1904 ? 1 : 0);
    out_.Record(record::kDateMode, data);
    // The style records follow BOF, CODEPAGE, WINDOW1 and DATEMODE. out_ restarts so that its
    // Position counts from the end of bytes.
    std::string bytes = out_.Bytes() + styleRecords;
    out_ = BiffWriter(version_);

    std::vector<size_t> offsetFields;
    for (const auto& sheet : book_.sheets) {
        data.clear();
        AppendU32(data, 0);  // where the sheet's records start, set below
        AppendU8(data, sheet->visible ? 0 : 1);
        AppendU8(data, 0);   // worksheet
        if (version_ == BiffVersion::Biff8) AppendUnicodeString(data, sheet->name, true);
        else AppendByteString(data, sheet->name, kWesternCodePage, true);
        // The offset field is the record's first data word, 4 bytes past the record's start (after
        // its type and length). For example, with 700 bytes so far and out_ at 30, the field sits
        // at 734.
        offsetFields.push_back(bytes.size() + out_.Position() + 4);
        out_.Record(record::kBoundSheet, data);
    }
    ExternalSheets();
    // Only BIFF8 uses the shared-string table; BIFF5 cells carry their text inline.
    if (version_ == BiffVersion::Biff8) out_.SharedStrings(strings_.Strings(), strings_.Uses());
    out_.Record(record::kEof, {});
    bytes += out_.Bytes();

    for (size_t i = 0; i < sheetStreams.size(); ++i) {
        // Each sheet's BOF offset is the length of the stream just before that sheet is appended.
        PutU32(bytes, offsetFields[i], static_cast<uint32_t>(bytes.size()));
        bytes += sheetStreams[i];
    }
    stream = std::move(bytes);
    return true;
}

// Rows and columns are stored 0-based. A format number with no XF falls back to the XF of the
// first model format.
void BookWriter::CellHeader(std::string& data, CellRef ref, uint32_t format) const {
    AppendU16(data, static_cast<uint32_t>(ref.row - 1));
    AppendU16(data, static_cast<uint32_t>(ref.col - 1));
    AppendU16(data, format < styles_.xfOfFormat.size() ? styles_.xfOfFormat[format] : styles_.xfOfFormat.front());
}

void BookWriter::ExternalSheets() {
    const auto& entries = formulaSheets_.Entries();
    // Written only when encoded formulas referred to sheets. The single SUPBOOK (the sheet count
    // and 0x0401) stands for this workbook, and each EXTERNSHEET entry points to it as index 0
    // with a first and last sheet.
    if (entries.empty()) return;
    constexpr uint16_t kInternalReferences = 0x0401;
    std::string data;
    AppendU16(data, static_cast<uint32_t>(formulaSheets_.SheetCount()));
    AppendU16(data, kInternalReferences);
    out_.Record(record::kSupBook, data);
    data.clear();
    AppendU16(data, static_cast<uint32_t>(entries.size()));
    for (const auto& [first, last] : entries) {
        AppendU16(data, 0);  // the internal references above
        AppendU16(data, first);
        AppendU16(data, last);
    }
    out_.Record(record::kExternSheet, data);
}

bool BookWriter::FormulaRecord(const Sheet& sheet, CellRef ref, const Cell& cell, std::wstring& error) {
    std::string tokens;
    constexpr size_t kFormulaHeader = 22;  // cell, result, options, chain and token length
    // The 22 header bytes are counted so the whole FORMULA record fits in one record's data. A
    // formula that cannot be encoded or is too long returns false, and the plain value is written
    // instead.
    if (!EncodeFormula(cell.formula, version_, formulaSheets_, tokens) ||
        kFormulaHeader + tokens.size() > MaxRecordData(version_))
        return false;
    constexpr uint16_t kCalculateOnLoad = 0x0002;
    constexpr uint16_t kNotANumber = 0xFFFF;  // the last two result bytes when the result is not a number
    enum ResultType : uint8_t { kText = 0, kBoolean = 1, kError = 2, kEmptyText = 3 };
    std::string data;
    CellHeader(data, ref, cell.format);
    const Value& value = cell.value;
    // The 8-byte result is a double for numbers. Otherwise byte 0 is the type, byte 2 the value
    // and bytes 6-7 0xFFFF; TRUE, for example, gives 01 00 01 00 00 00 FF FF. An empty result is
    // written as empty text.
    std::string result(8, '\0');
    switch (value.kind) {
        case Value::Kind::Number: result.clear(); AppendF64(result, value.number); break;
        case Value::Kind::Text: result[0] = value.text.empty() ? kEmptyText : kText; break;
        case Value::Kind::Boolean: result[0] = kBoolean, result[2] = value.boolean ? 1 : 0; break;
        case Value::Kind::Error: result[0] = kError, result[2] = static_cast<char>(ErrorCodeOf(value.text)); break;
        case Value::Kind::Empty: result[0] = kEmptyText; break;
    }
    if (value.kind != Value::Kind::Number) PutU16(result, 6, kNotANumber);
    // A text result follows in a STRING record, which must fit one record:
    // a longer one is written as the result alone.
    std::string text;
    const bool textResult = value.kind == Value::Kind::Text && !value.text.empty();
    if (textResult) {
        if (version_ == BiffVersion::Biff8) {
            AppendUnicodeString(text, value.text, false);
        } else if (!AppendByteString(text, value.text, kWesternCodePage, false) || value.text.size() > 255) {
            error = CellName(sheet, ref) +
                    L" holds a formula result the Excel 5.0/95 format cannot hold (characters outside its code "
                    L"page, or more than 255 of them)";
            return true;
        }
        // A STRING record over the limit sends the cell back to ValueRecord, which writes the
        // result without the formula.
        if (text.size() > MaxRecordData(version_)) return false;
    }
    data += result;
    // The four zero bytes after the options fill the chain field.
    AppendU16(data, kCalculateOnLoad);
    AppendU32(data, 0);
    AppendU16(data, static_cast<uint32_t>(tokens.size()));
    data += tokens;
    out_.Record(record::kFormula, data);
    if (textResult) out_.Record(record::kString, text);
    return true;
}

bool BookWriter::ValueRecord(const Sheet& sheet, CellRef ref, const Cell& cell, std::wstring& error) {
    // If FormulaRecord returns true, it handled the cell: the write succeeded if error is still
    // empty and failed otherwise. If it returns false, control falls through and the value is
    // written alone.
    if (!cell.formula.empty() && FormulaRecord(sheet, ref, cell, error)) return error.empty();
    std::string data;
    CellHeader(data, ref, cell.format);
    const Value& value = cell.value;
    switch (value.kind) {
        case Value::Kind::Empty:
            out_.Record(record::kBlank, data);
            return true;
        case Value::Kind::Number:
            AppendF64(data, value.number);
            out_.Record(record::kNumber, data);
            return true;
        case Value::Kind::Boolean:
        case Value::Kind::Error:
            // BOOLERR holds the value byte (0 or 1, or the error code) and a flag byte that is 1
            // for errors.
            AppendU8(data, value.kind == Value::Kind::Boolean ? (value.boolean ? 1 : 0) : ErrorCodeOf(value.text));
            AppendU8(data, value.kind == Value::Kind::Error ? 1 : 0);
            out_.Record(record::kBoolErr, data);
            return true;
        case Value::Kind::Text:
            if (version_ == BiffVersion::Biff8) {
                // BIFF8 text goes into the shared-string table, and the cell holds its index. The
                // table's Strings and Uses reach the SST in the globals.
                AppendU32(data, strings_.IndexOf(value.text));
                out_.Record(record::kLabelSst, data);
                return true;
            }
            // BIFF5 text sits inline after a two-byte length but is limited to 255 characters.
            if (!AppendByteString(data, value.text, kWesternCodePage, false) || value.text.size() > 255) {
                error = CellName(sheet, ref) +
                        L" holds text the Excel 5.0/95 format cannot hold (characters outside its code page, "
                        L"or more than 255 of them)";
                return false;
            }
            out_.Record(record::kLabel, data);
            return true;
    }
    return true;
}

void BookWriter::ColumnWidths(const Sheet& sheet) {
    constexpr double kWidthUnitsPerCharacter = 256;
    // Widths are in 1/256 of a character, rounded and clamped to 16 bits, so 8.43 characters gives
    // 2158.
    auto width = [](double characters) {
        return static_cast<uint32_t>(std::clamp(std::lround(characters * kWidthUnitsPerCharacter), 0L, 0xFFFFL));
    };
    for (const ColumnWidthRun& run : ColumnWidthRuns(sheet.columnWidths, kMaxBiffColumns, width)) {
        std::string data;
        AppendU16(data, static_cast<uint32_t>(run.first - 1));
        AppendU16(data, static_cast<uint32_t>(run.last - 1));
        AppendU16(data, width(run.characters));
        // Every column run uses the XF of the first model format.
        AppendU16(data, styles_.xfOfFormat.front());
        AppendU16(data, 0);  // shown, not collapsed
        // The trailing reserved field is two bytes in BIFF8 and one byte in BIFF5.
        if (version_ == BiffVersion::Biff8) AppendU16(data, 0);
        else AppendU8(data, 0);
        out_.Record(record::kColInfo, data);
    }
}

bool BookWriter::SheetCells(const Sheet& sheet, std::wstring& error) {
    Bof(kWorksheetSubstream);
    std::string data;
    // The rows come from the first and last entries of cells, so this relies on the map being
    // ordered by row first. The columns need the full scan below.
    const auto used = sheet.cells.empty() ? std::nullopt
                                          : std::optional<RangeRef>(RangeRef{sheet.cells.begin()->first,
                                                                             sheet.cells.rbegin()->first});
    int32_t firstCol = kMaxBiffColumns, lastCol = 0;
    for (const auto& [ref, cell] : sheet.cells) firstCol = std::min(firstCol, ref.col), lastCol = std::max(lastCol, ref.col);
    const uint32_t firstRow = used ? static_cast<uint32_t>(used->first.row - 1) : 0;
    const uint32_t endRow = used ? static_cast<uint32_t>(used->last.row) : 0;
    const uint32_t colFirst = used ? static_cast<uint32_t>(firstCol - 1) : 0;
    // The row and column ends are one past the last used, in 0-based terms. For example, cells
    // from A2 to C5 give rows 1 to 5 and columns 0 to 3, and an empty sheet writes all zeros.
    const uint32_t colEnd = used ? static_cast<uint32_t>(lastCol) : 0;
    // BIFF8 row fields are 32 bits and BIFF5 row fields are 16.
    if (version_ == BiffVersion::Biff8) {
        AppendU32(data, firstRow);
        AppendU32(data, endRow);
    } else {
        AppendU16(data, firstRow);
        AppendU16(data, endRow);
    }
    AppendU16(data, colFirst);
    AppendU16(data, colEnd);
    AppendU16(data, 0);
    out_.Record(record::kDimensions, data);
    ColumnWidths(sheet);

    // The first cell that cannot be written stops the sheet, with error set.
    for (const auto& [ref, cell] : sheet.cells)
        if (!ValueRecord(sheet, ref, cell, error)) return false;

    data.clear();
    // Comparing addresses picks out the book's first sheet.
    const bool first = &sheet == book_.sheets.front().get();
    AppendU16(data, 0x06B6 | (first ? 0x0600 : 0));  // grid, headers, zeros; the first sheet selected
    AppendU16(data, 0);
    AppendU16(data, 0);
    AppendU32(data, 64);  // automatic grid colour
    if (version_ == BiffVersion::Biff8) {
        AppendU16(data, 0);
        AppendU16(data, 0);
        AppendU32(data, 0);
    }
    out_.Record(record::kWindow2, data);
    out_.Record(record::kEof, {});
    return true;
}

}  // namespace
}  // namespace xls

// CheckWritable runs before anything is built, and the workbook stream's name depends on the
// version. The compound file replaces path only after the whole stream is complete.
bool WriteXls(const Workbook& book, const std::wstring& path, xls::BiffVersion version, std::wstring& error) {
    if (!CheckWritable(book, L"a legacy workbook", error)) return false;
    std::string stream;
    xls::BookWriter writer(book, version);
    if (!writer.Write(stream, error)) return false;
    const std::vector<xls::PropertySetStream> propertySets = xls::WritePropertySets(book.properties);
    std::vector<xls::CompoundStream> streams{{xls::WorkbookStreamName(version), stream}};
    for (const xls::PropertySetStream& set : propertySets) streams.push_back({set.name, set.content});
    return xlsx::ReplaceFile(path, xls::WriteCompoundFile(streams), error);
}

}  // namespace sheet
