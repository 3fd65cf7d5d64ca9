/*
 * Writes a whole workbook as a binary workbook package. The package is a zip archive holding a
 * binary workbook part, one binary part per sheet, a styles part and a shared strings part. It
 * also holds the core and extended document property parts when the book has any properties, plus
 * the content types and relationship XML that name every part. BookWriter builds the sheet parts
 * first, because encoding their cells adds text to strings_ and sheet spans to formulaSheets_, and
 * the shared strings and workbook parts then write those out. The sheet at index i becomes
 * sheet(i+1).bin and relationship rId(i+1) of the workbook part, the same id its sheet record
 * points at.
 */
#include "formats/xls/ByteOrder.h"
#include "formats/xls/ErrorCodes.h"
#include "formats/xls/FormulaEncoder.h"
#include "formats/xls/StringTable.h"
#include "formats/xls/Xls.h"
#include "formats/xlsb/RecordIds.h"
#include "formats/xlsb/RecordStream.h"
#include "formats/xlsb/Xlsb.h"
#include "formats/xlsb/XlsbStyles.h"
#include "formats/xlsx/DocumentProperties.h"
#include "formats/xlsx/FileAccess.h"
#include "formats/xlsx/Package.h"
#include "formats/xml/Utf8.h"
#include "formats/zip/ZipWriter.h"
#include "model/ColumnWidthRuns.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sheet {

namespace xlsb {
namespace {

using xls::AppendF64;
using xls::AppendU16;
using xls::AppendU32;
using xls::AppendU8;

// Twips are twentieths of a point, so 300 gives every row header a 15-point height.
constexpr uint32_t kDefaultRowHeightTwips = 300;
// Column widths are stored in 256ths of a character.
constexpr double kWidthUnitsPerCharacter = 256;
enum ColumnFlags : uint16_t { kUserSetWidth = 0x0002 };
enum SheetState : uint32_t { kVisible = 0, kHidden = 1 };

// A part of the package being written, with what names it.
struct PartEntry {
    std::string name;  // without the leading "/"
    std::string_view contentType;
    std::string_view relationshipType;
};

// Serves one book: strings_ and formulaSheets_ are filled while SheetPart runs and are never
// cleared, so Write must produce the sheet parts before WorkbookPart and SharedStringsPart.
class BookWriter {
public:
    // formulaSheets_ is built from the sheet names in book order, so sheet indices in formulas
    // follow that order.
    explicit BookWriter(const Workbook& book) : book_(book), formulaSheets_(SheetNames(book)) {}

    bool Write(std::string& archive, std::wstring& error);

private:
    // The document properties parts of the properties the book has, and
    // their entries in the package.
    bool PropertyParts(std::vector<PartEntry>& entries, std::vector<std::pair<std::string, std::string>>& parts,
                       std::wstring& error) const;
    std::string SheetPart(const Sheet& sheet);
    void ColumnWidths(RecordWriter& out, const Sheet& sheet) const;
    void CellRecord(RecordWriter& out, CellRef ref, const Cell& cell);
    // The formula with its last result; false when the formula cannot be
    // encoded (the caller then writes the result alone).
    bool FormulaRecord(RecordWriter& out, CellRef ref, const Cell& cell);
    std::string WorkbookPart() const;
    std::string SharedStringsPart() const;
    static std::string ContentTypesXml(const std::vector<PartEntry>& parts);
    static std::string RelationshipsXml(const std::vector<PartEntry>& parts, std::string_view sourcePart);
    static std::vector<std::wstring> SheetNames(const Workbook& book) {
        std::vector<std::wstring> names;
        for (const auto& sheet : book.sheets) names.push_back(sheet->name);
        return names;
    }

    const Workbook& book_;
    xls::FormulaSheets formulaSheets_;
    // Filled through IndexOf as text cells are written; SharedStringsPart writes it out whole.
    xls::StringTable strings_;
};

// Cell: column, then the cell format in 24 bits.
void AppendCell(std::string& data, CellRef ref, uint32_t format) {
    // The column is stored zero-based and the row not at all, because each cell record belongs to
    // the row header written before it. Only the low 24 bits of the format index are kept, so
    // indices must stay below 2^24.
    AppendU32(data, static_cast<uint32_t>(ref.col - 1));
    AppendU32(data, format & 0xFFFFFF);
}

bool BookWriter::Write(std::string& archive, std::wstring& error) {
    // Sheets first: their formulas fill the external sheet table of the
    // workbook part, and their text the shared strings.
    std::vector<PartEntry> bookParts;
    std::vector<std::string> sheetParts;
    for (size_t i = 0; i < book_.sheets.size(); ++i) {
        sheetParts.push_back(SheetPart(*book_.sheets[i]));
        // Sheets come first in bookParts, so entry i is both sheet i's part name and relationship
        // rId(i+1), matching WorkbookPart's sheet records. The loop below also pairs bookParts[i]
        // with sheetParts[i] on this basis.
        bookParts.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".bin", ctype::kWorksheet,
                             xlsx::rel::kWorksheet});
    }
    bookParts.push_back({"xl/styles.bin", ctype::kStyles, xlsx::rel::kStyles});
    bookParts.push_back({"xl/sharedStrings.bin", ctype::kSharedStrings, xlsx::rel::kSharedStrings});

    // The workbook is the first package relationship, rId1; PropertyParts appends the property
    // parts after it.
    std::vector<PartEntry> packageParts{{"xl/workbook.bin", ctype::kWorkbook, xlsx::rel::kOfficeDocument}};
    std::vector<std::pair<std::string, std::string>> propertyParts;
    if (!PropertyParts(packageParts, propertyParts, error)) return false;
    // The content types list every part, while the root and workbook relationships each name only
    // their own parts.
    std::vector<PartEntry> allParts = packageParts;
    allParts.insert(allParts.end(), bookParts.begin(), bookParts.end());

    // Every entry of the archive is stamped with the time of writing.
    uint16_t dosDate = 0, dosTime = 0;
    zip::CurrentDosDateTime(dosDate, dosTime);
    zip::ZipWriter zip(dosDate, dosTime);
    std::string problem;
    // The && chain stops at the first failed addition, leaving its reason in problem.
    bool ok = zip.AddContent(xlsx::kContentTypesPart, ContentTypesXml(allParts), problem) &&
              zip.AddContent(xlsx::kRootRelationshipsPart, RelationshipsXml(packageParts, ""), problem) &&
              zip.AddContent("xl/workbook.bin", WorkbookPart(), problem) &&
              zip.AddContent("xl/_rels/workbook.bin.rels", RelationshipsXml(bookParts, "xl/workbook.bin"), problem);
    for (size_t i = 0; ok && i < sheetParts.size(); ++i) {
        ok = zip.AddContent(bookParts[i].name, sheetParts[i], problem);
        // Releases each sheet's string once it has been added to the archive.
        std::string().swap(sheetParts[i]);
    }
    ok = ok && zip.AddContent("xl/styles.bin", WriteStylesPart(book_), problem) &&
         zip.AddContent("xl/sharedStrings.bin", SharedStringsPart(), problem);
    for (const auto& [name, xml] : propertyParts) ok = ok && zip.AddContent(name, xml, problem);
    // A failure, whether in an addition or in Finish, is reported once, converted to UTF-16.
    if (!ok || !zip.Finish(archive, problem)) {
        error = xml::ToUtf16(problem);
        return false;
    }
    return true;
}

bool BookWriter::PropertyParts(std::vector<PartEntry>& entries, std::vector<std::pair<std::string, std::string>>& parts,
                               std::wstring& error) const {
    // Each set is written from its empty part, with empty properties as the second argument, and
    // is kept only when WritePropertiesPart reports a change.
    const DocumentProperties none;
    for (auto [set, name, type, relType] :
         {std::tuple{xlsx::PropertySet::Core, "docProps/core.xml", xlsx::ctype::kCoreProperties,
                     xlsx::rel::kCoreProperties},
          std::tuple{xlsx::PropertySet::Extended, "docProps/app.xml", xlsx::ctype::kExtendedProperties,
                     xlsx::rel::kExtendedProperties}}) {
        std::string xml;
        bool changed = false;
        if (!xlsx::WritePropertiesPart(xlsx::EmptyPropertiesPart(set), none, book_.properties, xml, changed)) {
            error = L"the document properties could not be written";
            return false;
        }
        if (!changed) continue;  // no property of the set
        entries.push_back({name, type, relType});
        parts.emplace_back(name, std::move(xml));
    }
    return true;
}

std::string BookWriter::SheetPart(const Sheet& sheet) {
    RecordWriter out;
    out.Add(brt::kBeginSheet);
    std::string data;
    // firstCol starts at the highest column and lastCol at 1, so the first cell narrows both. For
    // an empty sheet they go unused and the dimension is written as all zeros.
    int32_t firstCol = kMaxColumns, lastCol = 1;
    for (const auto& [ref, cell] : sheet.cells) {
        firstCol = std::min(firstCol, ref.col);
        lastCol = std::max(lastCol, ref.col);
    }
    const bool empty = sheet.cells.empty();
    // Rows are taken from the first and last cells, which relies on sheet.cells iterating in row
    // order; columns need the scan above. Example: cells B3 and D7 give rows 2 to 6 and columns 1
    // to 3.
    AppendU32(data, empty ? 0 : static_cast<uint32_t>(sheet.cells.begin()->first.row - 1));
    AppendU32(data, empty ? 0 : static_cast<uint32_t>(sheet.cells.rbegin()->first.row - 1));
    AppendU32(data, empty ? 0 : static_cast<uint32_t>(firstCol - 1));
    AppendU32(data, empty ? 0 : static_cast<uint32_t>(lastCol - 1));
    out.Add(brt::kWsDim, data);
    // Column information goes after the dimension and before the sheet data.
    ColumnWidths(out, sheet);

    out.Add(brt::kBeginSheetData);
    // Model rows start at 1, so the first cell always opens a row header.
    int32_t row = 0;
    for (const auto& [ref, cell] : sheet.cells) {
        // A header is written whenever the row changes, so the cells of one row must arrive
        // together, as row-ordered iteration gives.
        if (ref.row != row) {
            row = ref.row;
            data.clear();
            AppendU32(data, static_cast<uint32_t>(row - 1));
            AppendU32(data, 0);  // the row's own format: none
            AppendU16(data, kDefaultRowHeightTwips);
            AppendU16(data, 0);  // default height, not hidden, no outline
            AppendU8(data, 0);
            AppendU32(data, 0);  // no column spans
            out.Add(brt::kRowHdr, data);
        }
        CellRecord(out, ref, cell);
    }
    out.Add(brt::kEndSheetData);
    out.Add(brt::kEndSheet);
    return out.Take();
}

void BookWriter::ColumnWidths(RecordWriter& out, const Sheet& sheet) const {
    // Converts characters to 256ths, clamped to 0 through 65280; for example, 8.43 characters
    // gives 2158. The same rounding is handed to ColumnWidthRuns and applied to each run written.
    auto width = [](double characters) {
        return static_cast<uint32_t>(std::clamp(std::lround(characters * kWidthUnitsPerCharacter), 0L, 255L * 256L));
    };
    const std::vector<ColumnWidthRun> runs = ColumnWidthRuns(sheet.columnWidths, kMaxColumns, width);
    // A sheet with no runs gets no column information block at all.
    if (runs.empty()) return;
    out.Add(brt::kBeginColInfos);
    for (const ColumnWidthRun& run : runs) {
        std::string data;
        AppendU32(data, static_cast<uint32_t>(run.first - 1));
        AppendU32(data, static_cast<uint32_t>(run.last - 1));
        AppendU32(data, width(run.characters));
        AppendU32(data, 0);  // the columns' format: the default
        AppendU16(data, kUserSetWidth);
        out.Add(brt::kColInfo, data);
    }
    out.Add(brt::kEndColInfos);
}

bool BookWriter::FormulaRecord(RecordWriter& out, CellRef ref, const Cell& cell) {
    std::string tokens;
    // Encoding happens before anything is written, so on failure out is untouched and CellRecord
    // can write the plain value instead.
    if (!xls::EncodeFormula(cell.formula, xls::BiffVersion::Biff12, formulaSheets_, tokens)) return false;
    std::string data;
    AppendCell(data, ref, cell.format);
    const Value& value = cell.value;
    // Text and empty results share the string record; an empty result is written as an empty
    // string.
    uint32_t id = brt::kFmlaString;
    switch (value.kind) {
        case Value::Kind::Number: id = brt::kFmlaNum, AppendF64(data, value.number); break;
        case Value::Kind::Boolean: id = brt::kFmlaBool, AppendU8(data, value.boolean ? 1 : 0); break;
        case Value::Kind::Error: id = brt::kFmlaError, AppendU8(data, xls::ErrorCodeOf(value.text)); break;
        case Value::Kind::Text: AppendWideString(data, value.text); break;
        case Value::Kind::Empty: AppendWideString(data, L""); break;
    }
    AppendU16(data, 0);  // formula flags
    // The token byte count precedes the tokens.
    AppendU32(data, static_cast<uint32_t>(tokens.size()));
    data += tokens;
    AppendU32(data, 0);  // no extra data
    out.Add(id, data);
    return true;
}

void BookWriter::CellRecord(RecordWriter& out, CellRef ref, const Cell& cell) {
    // A cell whose formula cannot be encoded falls through and keeps only its value.
    if (!cell.formula.empty() && FormulaRecord(out, ref, cell)) return;
    std::string data;
    AppendCell(data, ref, cell.format);
    const Value& value = cell.value;
    switch (value.kind) {
        case Value::Kind::Empty: out.Add(brt::kCellBlank, data); return;
        case Value::Kind::Number:
            AppendF64(data, value.number);
            out.Add(brt::kCellReal, data);
            return;
        case Value::Kind::Boolean:
            AppendU8(data, value.boolean ? 1 : 0);
            out.Add(brt::kCellBool, data);
            return;
        case Value::Kind::Error:
            AppendU8(data, xls::ErrorCodeOf(value.text));
            out.Add(brt::kCellError, data);
            return;
        case Value::Kind::Text:
            // The record holds only the text's index in the shared strings table.
            AppendU32(data, strings_.IndexOf(value.text));
            out.Add(brt::kCellIsst, data);
            return;
    }
}

std::string BookWriter::WorkbookPart() const {
    RecordWriter out;
    out.Add(brt::kBeginBook);
    std::string properties;
    // Sets only the 1904 date flag when the book uses it; otherwise no flags are set.
    AppendU32(properties, book_.date1904 ? brt::kWbPropDate1904 : 0);
    AppendU32(properties, 0);               // no theme version
    AppendWideString(properties, L"");      // no code name
    out.Add(brt::kWbProp, properties);
    out.Add(brt::kBeginBundleShs);
    for (size_t i = 0; i < book_.sheets.size(); ++i) {
        std::string data;
        AppendU32(data, book_.sheets[i]->visible ? kVisible : kHidden);
        // Sheet ids run from 1, and rId(i+1) is sheet i's relationship, because Write puts the
        // sheets first in workbook.bin.rels.
        AppendU32(data, static_cast<uint32_t>(i + 1));  // sheet id
        AppendWideString(data, L"rId" + std::to_wstring(i + 1));
        AppendWideString(data, book_.sheets[i]->name);
        out.Add(brt::kBundleSh, data);
    }
    out.Add(brt::kEndBundleShs);
    // Written only when some formula referred to a sheet.
    if (const auto& entries = formulaSheets_.Entries(); !entries.empty()) {
        // References to sheets go through this table: one link to this
        // workbook, and the sheet span of each entry.
        out.Add(brt::kBeginExternals);
        out.Add(brt::kSupSelf);
        std::string data;
        // The count of entries comes first, then for each entry the link index and its first and
        // last sheet indices.
        AppendU32(data, static_cast<uint32_t>(entries.size()));
        for (const auto& [first, last] : entries) {
            AppendU32(data, 0);  // the link above
            AppendU32(data, first);
            AppendU32(data, last);
        }
        out.Add(brt::kExternSheet, data);
        out.Add(brt::kEndExternals);
    }
    out.Add(brt::kEndBook);
    return out.Take();
}

std::string BookWriter::SharedStringsPart() const {
    RecordWriter out;
    std::string data;
    // Total uses come first, then the number of distinct strings, which is the number of items
    // that follow.
    AppendU32(data, strings_.Uses());
    AppendU32(data, static_cast<uint32_t>(strings_.Strings().size()));
    out.Add(brt::kBeginSst, data);
    for (const std::wstring& text : strings_.Strings()) {
        data.clear();
        AppendU8(data, 0);  // no rich text runs, no phonetic text
        AppendWideString(data, text);
        out.Add(brt::kSstItem, data);
    }
    out.Add(brt::kEndSst);
    return out.Take();
}

std::string BookWriter::ContentTypesXml(const std::vector<PartEntry>& parts) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    // Part names are stored without the leading slash, which PartName needs here.
    for (const PartEntry& part : parts)
        xml += "<Override PartName=\"/" + part.name + "\" ContentType=\"" + std::string(part.contentType) + "\"/>";
    return xml + "</Types>";
}

std::string BookWriter::RelationshipsXml(const std::vector<PartEntry>& parts, std::string_view sourcePart) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Ids are positional, from rId1 upward, so part order decides each id. Targets are made
    // relative to sourcePart, which is empty for the package root.
    for (size_t i = 0; i < parts.size(); ++i)
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" +
               std::string(parts[i].relationshipType) + "\" Target=\"" +
               xlsx::RelativeTarget(sourcePart, parts[i].name) + "\"/>";
    return xml + "</Relationships>";
}

}  // namespace
}  // namespace xlsb

// The whole archive is built in memory; the file is touched only once that has succeeded.
bool WriteXlsb(const Workbook& book, const std::wstring& path, std::wstring& error) {
    if (!CheckWritable(book, L"a binary workbook", error)) return false;
    std::string archive;
    if (!xlsb::BookWriter(book).Write(archive, error)) return false;
    return xlsx::ReplaceFile(path, archive, error);
}

}  // namespace sheet
