/*
 * Reads a worksheet part into the model's cells and into an index of byte positions used to
 * rewrite it later. WorksheetReader::Read walks the top level: sheetData goes to ReadSheetData,
 * which reads each row and passes its c elements to ReadCell; cols goes to ReadColumns; the
 * dimension's ref span is recorded; everything else is skipped. ReadCell gathers a cell's value,
 * formula and inline text, leaving the typing of the value to SetValue. Formulas go through
 * ReadFormula, which keeps each shared group's master text so that later members can be shifted
 * from it. Failures are stored in error_ and reported once Read stops.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "formats/xlsx/CellValues.h"
#include "formats/xlsx/FormulaShift.h"
#include "formats/xlsx/SharedStrings.h"
#include "formats/xlsx/Worksheet.h"
#include "formats/xml/Utf8.h"
#include "model/Address.h"
#include "model/ColumnWidthRuns.h"

namespace sheet::xlsx {
namespace {

using Node = xml::XmlReader::Node;

// The cell holding a shared formula's text and that text, used to shift the formula to the other
// cells in its group.
struct SharedFormula {
    CellRef anchor;
    std::wstring text;
};

// Used once per part. It fills the sheet's cells and column widths and the index as it reads, and
// records a failure in error_.
class WorksheetReader {
public:
    WorksheetReader(std::string_view partName, std::string_view xml, const std::vector<std::wstring>& strings,
                    size_t formatCount, Sheet& sheet, WorksheetIndex& index, MemoryBudget* budget)
        : part_(partName), reader_(xml), strings_(strings), formatCount_(formatCount), sheet_(sheet), index_(index),
          budget_(budget) {}

    bool Read(std::string& error);

private:
    bool ReadSheetData();
    bool ReadColumns();
    bool ReadRow();
    bool ReadCell(int32_t row, int32_t& lastCol);
    bool ReadFormula(CellRef ref, Cell& cell, CellAsRead& record);
    bool SetValue(std::string_view type, const std::string& raw, bool hasValue, std::wstring& inlineText,
                  bool hasInline, Cell& cell);
    // Prefixes the message with the part name, stores it for Read to report, and returns false so
    // callers can return it directly.
    bool Fail(std::string message) {
        error_ = std::string(part_) + ": " + message;
        return false;
    }
    bool FailXml() { return Fail(reader_.Error().empty() ? "malformed worksheet" : reader_.Error()); }
    // A text or formula read into the cell at `ref`: malformed markup, or
    // longer than a cell holds.
    bool FailCellText(CellRef ref) {
        return reader_.StoppedAtLongText() ? Fail(TooLongText("the cell " + CellName(ref))) : FailXml();
    }
    static std::string CellName(CellRef ref) { return xml::ToUtf8(FormatCellRef(ref)); }

    std::string_view part_;
    xml::XmlReader reader_;
    const std::vector<std::wstring>& strings_;
    size_t formatCount_;
    Sheet& sheet_;
    WorksheetIndex& index_;
    MemoryBudget* budget_;
    // Group number to its master. A later master with the same number replaces the earlier one for
    // the cells that follow.
    std::map<int32_t, SharedFormula> shared_;
    std::string valueBuffer_;
    std::string error_;
};

bool WorksheetReader::Read(std::string& error) {
    while (true) {
        Node node = reader_.Next();
        if (node == Node::End) break;
        if (node == Node::Error) {
            FailXml();
            break;
        }
        if (node != Node::StartElement) continue;
        // The root element only supplies the prefix used for the part's elements.
        if (reader_.Depth() == 1) {
            index_.prefix = PrefixOf(reader_.Name());
            continue;
        }
        std::string_view name = reader_.LocalName();
        // Only the first sheetData is read; any later one is skipped like other elements.
        if (name == "sheetData" && !index_.hasSheetData) {
            if (!ReadSheetData()) break;
            continue;
        }
        if (name == "cols") {
            if (!ReadColumns()) break;
            continue;
        }
        if (name == "dimension") index_.dimensionRef = SpanOf(reader_, "ref");
        if (!reader_.SkipElement()) {
            FailXml();
            break;
        }
    }
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    // Cells whose refs are out of order in the file are sorted by ref; the check avoids a sort
    // when they already arrived in order.
    if (!std::is_sorted(index_.cells.begin(), index_.cells.end(),
                        [](const CellAsRead& a, const CellAsRead& b) { return a.ref < b.ref; }))
        std::sort(index_.cells.begin(), index_.cells.end(),
                  [](const CellAsRead& a, const CellAsRead& b) { return a.ref < b.ref; });
    // Rows are always sorted, since explicit row numbers may come in any order.
    std::sort(index_.rows.begin(), index_.rows.end(),
              [](const RowAsRead& a, const RowAsRead& b) { return a.row < b.row; });
    return true;
}

// The widths of <cols>; the element itself stays in the part as written.
bool WorksheetReader::ReadColumns() {
    const int depth = reader_.Depth();
    // An empty cols element holds no widths.
    if (reader_.IsEmptyElement()) return true;
    while (true) {
        Node node = reader_.Next();
        if (node == Node::Error || node == Node::End) return FailXml();
        if (node == Node::EndElement && reader_.Depth() == depth - 1) return true;
        if (node != Node::StartElement) continue;
        std::string min, max, width;
        if (reader_.LocalName() == "col" && reader_.GetAttribute("min", min) && reader_.GetAttribute("max", max) &&
            reader_.GetAttribute("width", width)) {
            // The range is clamped to 1 through kMaxColumns, so min 0, max 3 and width 9.5 give
            // columns 1 to 3 a width of 9.5. A width of 0 or less, or one that does not parse,
            // sets nothing.
            const int32_t first = std::max(1, std::atoi(min.c_str()));
            const int32_t last = std::min(kMaxColumns, std::atoi(max.c_str()));
            const double characters = std::atof(width.c_str());
            for (int32_t col = first; col <= last && characters > 0; ++col) sheet_.columnWidths[col] = characters;
        }
        // Each child, col or not, is skipped after its attributes are read.
        if (!reader_.SkipElement()) return FailXml();
    }
}

bool WorksheetReader::ReadSheetData() {
    index_.hasSheetData = true;
    // The start tag is recorded before anything else so that the writer can replace the cell table
    // from there.
    index_.sheetData.start = CurrentTag(reader_);
    int depth = reader_.Depth();
    int32_t lastRow = 0;
    while (true) {
        Node node = reader_.Next();
        if (node == Node::Error || node == Node::End) return FailXml();
        if (node == Node::EndElement && reader_.Depth() == depth - 1) break;
        if (node != Node::StartElement) continue;
        if (reader_.LocalName() != "row") {
            if (!reader_.SkipElement()) return FailXml();
            continue;
        }
        RowAsRead row;
        row.tag = CurrentTag(reader_);
        row.spans = SpanOf(reader_, "spans");
        std::string r;
        if (reader_.GetAttribute("r", r)) {
            CellRef probe;
            // The row number is checked by parsing "A" followed by it as a cell reference, so "12"
            // is read as A12, giving row 12 under the reference parser's range rules.
            if (!ParseCellRef("A" + r, probe)) return Fail("invalid row number \"" + r + "\"");
            row.row = probe.row;
        } else {
            // A row without a number follows the previous one; lastRow starts at 0, so an
            // unnumbered first row is row 1.
            row.row = lastRow + 1;
            row.implicitNumber = true;
            if (row.row > kMaxRows) return Fail("more rows than a worksheet can hold");
        }
        lastRow = row.row;
        index_.rows.push_back(row);
        // The implicit column count restarts in each row.
        int32_t lastCol = 0;
        int rowDepth = reader_.Depth();
        while (true) {
            Node inner = reader_.Next();
            if (inner == Node::Error || inner == Node::End) return FailXml();
            if (inner == Node::EndElement && reader_.Depth() == rowDepth - 1) break;
            if (inner != Node::StartElement) continue;
            if (reader_.LocalName() == "c") {
                if (!ReadCell(row.row, lastCol)) return false;
            } else if (!reader_.SkipElement()) {
                return FailXml();
            }
        }
    }
    // The end of the cell table is recorded here for the writer.
    index_.sheetData.end = reader_.NodeEnd();
    return true;
}

bool WorksheetReader::ReadCell(int32_t row, int32_t& lastCol) {
    CellAsRead record;
    record.begin = uint32_t(reader_.NodeBegin());
    std::string r, type, style;
    if (reader_.GetAttribute("r", r)) {
        if (!ParseCellRef(r, record.ref)) return Fail("invalid cell reference \"" + r.substr(0, 40) + "\"");
    } else {
        // A cell without a reference takes the column after the previous cell in the row.
        if (lastCol >= kMaxColumns) return Fail("more cells in a row than a worksheet can hold");
        record.ref = {row, lastCol + 1};
        record.implicitRef = true;
    }
    // lastCol follows explicit references too, so an unnumbered cell after B5 becomes C5.
    lastCol = record.ref.col;
    reader_.GetAttribute("t", type);
    if (reader_.GetAttribute("s", style)) record.xf = uint32_t(std::strtoul(style.c_str(), nullptr, 10));

    Cell cell;
    // record.xf keeps the index as written, while the model gets format 0 when that index is
    // beyond the known formats.
    cell.format = record.xf < formatCount_ ? record.xf : 0;
    std::string& value = valueBuffer_;  // reused: most cells have one
    value.clear();
    std::wstring inlineText;
    bool hasValue = false, hasInline = false;
    int depth = reader_.Depth();
    while (true) {
        Node node = reader_.Next();
        if (node == Node::Error || node == Node::End) return FailXml();
        if (node == Node::EndElement && reader_.Depth() == depth - 1) break;
        if (node != Node::StartElement) continue;
        std::string_view name = reader_.LocalName();
        if (name == "v") {
            hasValue = true;
            // A v element longer than the markup limit fails as too long text; otherwise it fails
            // as malformed markup.
            if (!reader_.ReadElementText(value, kMaxCellMarkupText)) return FailCellText(record.ref);
        } else if (name == "f") {
            if (!ReadFormula(record.ref, cell, record)) return false;
        } else if (name == "is") {
            hasInline = true;
            bool tooLong = false;
            if (!ReadStringItem(reader_, inlineText, tooLong))
                return tooLong ? Fail(TooLongText("the cell " + CellName(record.ref))) : FailXml();
        } else if (!reader_.SkipElement()) {
            return FailXml();
        }
    }
    record.end = uint32_t(reader_.NodeEnd());
    if (!SetValue(type, value, hasValue, inlineText, hasInline, cell)) return false;
    // The lengths are checked after decoding, against the model's limit on a cell's text.
    if (cell.value.text.size() > kMaxCellTextLength || cell.formula.size() > kMaxCellTextLength)
        return Fail(TooLongText("the cell " + CellName(record.ref)));
    if (index_.cells.size() >= kMaxCellsPerSheet) return Fail("more cells than this server accepts in one sheet");
    // The charge covers both the model cell and its index record, and a refusal ends the read with
    // the budget's message.
    if (budget_ && !budget_->Charge(ModelCostOf(cell) + sizeof(CellAsRead))) {
        error_ = budget_->Refusal();
        return false;
    }
    // The fingerprint of the cell as read lets a later comparison tell which cells changed.
    record.fingerprint = Fingerprint(cell);
    size_t before = sheet_.cells.size();
    // Inserting with a hint at the end is cheap while cells come in order; an unchanged size means
    // the reference was already taken.
    sheet_.cells.emplace_hint(sheet_.cells.end(), record.ref, std::move(cell));
    if (sheet_.cells.size() == before)
        return Fail("the cell " + std::string(r.empty() ? "in a row" : r) + " appears twice");
    index_.cells.push_back(record);
    return true;
}

bool WorksheetReader::ReadFormula(CellRef ref, Cell& cell, CellAsRead& record) {
    std::string type, si;
    reader_.GetAttribute("t", type);
    // A formula counts as shared only when t is "shared" and si is present; anything else is kept
    // as plain formula text.
    bool shared = type == "shared" && reader_.GetAttribute("si", si);
    std::wstring text;
    if (!reader_.ReadElementText(text, kMaxCellMarkupText)) return FailCellText(ref);
    if (!shared) {
        cell.formula = std::move(text);
        return true;
    }
    int32_t group = int32_t(std::strtol(si.c_str(), nullptr, 10));
    record.sharedGroup = group;
    // A shared formula with text is its group's master and stores its text along with its own
    // reference.
    if (!text.empty()) {
        record.sharedMaster = true;
        shared_[group] = {ref, text};
        cell.formula = std::move(text);
        return true;
    }
    auto master = shared_.find(group);
    // Members are shifted by their offset from the master: a master at B2 and a member at B4 give
    // 2 rows and 0 columns. A member met before its master keeps no formula, only its group
    // number.
    if (master != shared_.end())
        cell.formula = ShiftFormula(master->second.text, ref.row - master->second.anchor.row,
                                    ref.col - master->second.anchor.col);
    return true;
}

bool WorksheetReader::SetValue(std::string_view type, const std::string& raw, bool hasValue,
                               std::wstring& inlineText, bool hasInline, Cell& cell) {
    if (type == "inlineStr") {
        // Inline text from an is element takes priority over a v element.
        if (hasInline) cell.value = Value::Str(std::move(inlineText));
        else if (hasValue) cell.value = Value::Str(xml::ToUtf16(raw));
        return true;
    }
    // An empty v means no cached result, except with type "str", where an empty string is itself
    // the value.
    if (!hasValue || (raw.empty() && type != "str")) return true;  // no value, or no cached result
    if (type.empty() || type == "n") {
        double number;
        if (!ParseNumber(raw, number)) return Fail("invalid number \"" + raw.substr(0, 40) + "\"");
        cell.value = Value::Num(number);
    } else if (type == "s") {
        char* end = nullptr;
        unsigned long position = std::strtoul(raw.c_str(), &end, 10);
        // The index must parse completely and lie within the shared string table.
        if (end == raw.c_str() || *end || position >= strings_.size())
            return Fail("a cell refers to shared string " + raw.substr(0, 20) + ", which does not exist");
        cell.value = Value::Str(strings_[position]);
    } else if (type == "b") {
        if (raw != "0" && raw != "1" && raw != "true" && raw != "false")
            return Fail("invalid boolean \"" + raw.substr(0, 20) + "\"");
        cell.value = Value::Bool(raw == "1" || raw == "true");
    } else if (type == "e") {
        cell.value = Value::Err(xml::ToUtf16(raw));
    } else if (type == "str") {
        std::wstring text;
        if (!xml::AppendUtf16(raw, text)) return Fail("text that is not UTF-8");
        DecodeCharacterEscapes(text);
        cell.value = Value::Str(std::move(text));
    } else if (type == "d") {
        double serial;
        // An ISO date is stored as a serial number, like any other number.
        if (!ParseIsoDate(raw, serial)) return Fail("invalid date \"" + raw.substr(0, 40) + "\"");
        cell.value = Value::Num(serial);
    } else {
        // Any other type makes the whole part fail.
        return Fail("unknown cell type \"" + std::string(type.substr(0, 20)) + "\"");
    }
    return true;
}

}  // namespace

bool ReadWorksheet(std::string_view partName, std::string_view xml, const std::vector<std::wstring>& sharedStrings,
                   size_t formatCount, Sheet& sheet, WorksheetIndex& index, std::string& error,
                   MemoryBudget* budget) {
    // A new reader is built for each part, so no state carries over from one part to another.
    return WorksheetReader(partName, xml, sharedStrings, formatCount, sheet, index, budget).Read(error);
}

std::string EmptyWorksheetXml(const std::map<int32_t, double>& columnWidths) {
    std::string columns;
    // Each run from ColumnWidthRuns becomes one col element marked with a custom width.
    for (const ColumnWidthRun& run : ColumnWidthRuns(columnWidths, kMaxColumns, [](double width) { return width; })) {
        char width[32];
        // %.15g prints the width with up to 15 significant digits and no trailing zeros.
        std::snprintf(width, sizeof width, "%.15g", run.characters);
        columns += "<col min=\"" + std::to_string(run.first) + "\" max=\"" + std::to_string(run.last) +
                   "\" width=\"" + width + "\" customWidth=\"1\"/>";
    }
    // The cols element is written only when there is at least one run.
    if (!columns.empty()) columns = "<cols>" + columns + "</cols>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/>" + columns + "<sheetData/>"
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
           "</worksheet>";
}

}  // namespace sheet::xlsx
