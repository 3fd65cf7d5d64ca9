/*
 * Rewrites a worksheet part's cell table so that it matches the model while keeping every other
 * byte of the part. WriteWorksheet walks the rows read from the part and the model's cells
 * together in row order. Each cell whose fingerprint and format still match its record is copied
 * from the part as read, and any other cell is written fresh. The new table and the recomputed
 * dimension reference are then spliced into the part's text. CellsChanged runs the same comparison
 * and only answers whether any cell differs, and both it and RecordCursor need records and cells
 * sorted in the same order.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "formats/xlsx/CellValues.h"
#include "formats/xlsx/Worksheet.h"
#include "formats/xml/XmlWriter.h"
#include "model/Address.h"

namespace sheet::xlsx {
namespace {

// Finds the record of each model cell while both are walked in order.
class RecordCursor {
public:
    explicit RecordCursor(const std::vector<CellAsRead>& records) : records_(records) {}
    // The cursor only moves forward, so calls must come in ascending reference order, as the row
    // loop makes them. A reference with no record returns null and leaves the cursor on the next
    // larger record, so later calls still find theirs.
    const CellAsRead* Find(CellRef ref) {
        while (next_ < records_.size() && records_[next_].ref < ref) ++next_;
        return next_ < records_.size() && records_[next_].ref == ref ? &records_[next_] : nullptr;
    }

private:
    // Held by reference: the index's cell list must outlive the cursor.
    const std::vector<CellAsRead>& records_;
    size_t next_ = 0;
};

// Builds a fresh cell element under prefix `p`. The type attribute and the child elements are both
// chosen from the value's kind, and a formula changes how text is stored.
void AppendCell(std::string& out, const std::string& p, CellRef ref, const Cell& cell, uint32_t xf) {
    out += "<" + p + "c r=\"";
    xml::AppendEscapedText(out, FormatCellRef(ref));
    out += "\"";
    // Style index 0 is written by leaving the attribute out.
    if (xf != 0) out += " s=\"" + std::to_string(xf) + "\"";
    const Value& value = cell.value;
    bool formula = !cell.formula.empty();
    switch (value.kind) {
        case Value::Kind::Empty: break;
        // A NaN or infinite number becomes an error cell whose value is "#NUM!" (see below), since
        // the number text cannot hold it.
        case Value::Kind::Number: if (!std::isfinite(value.number)) out += " t=\"e\""; break;
        case Value::Kind::Text: out += formula ? " t=\"str\"" : " t=\"inlineStr\""; break;
        case Value::Kind::Boolean: out += " t=\"b\""; break;
        case Value::Kind::Error: out += " t=\"e\""; break;
    }
    // A cell with no value and no formula keeps only its reference and style, e.g. <x:c r="B2"
    // s="3"/>.
    if (value.IsEmpty() && !formula) {
        out += "/>";
        return;
    }
    out += ">";
    // The formula must precede the value, the child order a SpreadsheetML cell prescribes.
    if (formula) {
        out += "<" + p + "f>";
        xml::AppendEscapedText(out, cell.formula);
        out += "</" + p + "f>";
    }
    switch (value.kind) {
        case Value::Kind::Empty: break;
        case Value::Kind::Number:
            out += "<" + p + "v>";
            if (std::isfinite(value.number)) AppendNumber(out, value.number);
            else out += "#NUM!";
            out += "</" + p + "v>";
            break;
        case Value::Kind::Text:
            // Text computed by a formula is a plain value of type "str". Typed text is an inline
            // string instead, so no shared-string table has to change.
            if (formula) {
                out += "<" + p + "v>";
                AppendEscapedCellText(out, value.text);
                out += "</" + p + "v>";
            } else {
                // xml:space="preserve" keeps leading and trailing spaces of the text.
                out += "<" + p + "is><" + p + "t xml:space=\"preserve\">";
                AppendEscapedCellText(out, value.text);
                out += "</" + p + "t></" + p + "is>";
            }
            break;
        case Value::Kind::Boolean:
            out += "<" + p + "v>" + (value.boolean ? "1" : "0") + "</" + p + "v>";
            break;
        case Value::Kind::Error:
            out += "<" + p + "v>";
            xml::AppendEscapedText(out, value.text);
            out += "</" + p + "v>";
            break;
    }
    out += "</" + p + "c>";
}

// Shared formulas whose first cell no longer holds the formula: the other
// cells of such a group are written with their own formula text.
std::set<int32_t> BrokenSharedFormulas(const Sheet& sheet, const WorksheetIndex& index) {
    // Collects the group of each shared-formula master whose cell is gone or whose fingerprint
    // differs. Members of such groups cannot be copied as read, because their markup points at
    // that master.
    std::set<int32_t> broken;
    for (const auto& record : index.cells) {
        if (!record.sharedMaster) continue;
        const Cell* cell = sheet.Find(record.ref);
        if (!cell || Fingerprint(*cell) != record.fingerprint) broken.insert(record.sharedGroup);
    }
    return broken;
}

// Where the element name that starts at `tagBegin` ("<x:c ...") ends.
size_t NameEnd(std::string_view xml, size_t tagBegin) {
    // Scans from just after '<' to the first whitespace, '>' or '/'. For "<x:c r=..." starting at
    // 0 it returns 4, the space after the name.
    size_t end = tagBegin + 1;
    while (end < xml.size() && xml[end] != ' ' && xml[end] != '\t' && xml[end] != '\r' && xml[end] != '\n' &&
           xml[end] != '>' && xml[end] != '/')
        ++end;
    return end;
}

// A cell's markup as read. A reference that followed from the cell's place
// is written out, since cells written before it may have changed.
void AppendCellAsRead(std::string& out, std::string_view xml, const CellAsRead& record) {
    size_t pos = record.begin;
    // The r attribute goes straight after the element name. The rest of the start tag follows
    // unchanged.
    if (record.implicitRef) {
        size_t nameEnd = NameEnd(xml, pos);
        out.append(xml.substr(pos, nameEnd - pos));
        out += " r=\"";
        xml::AppendEscapedText(out, FormatCellRef(record.ref));
        out += "\"";
        pos = nameEnd;
    }
    // Everything up to the record's end, children included, is copied verbatim.
    out.append(xml.substr(pos, record.end - pos));
}

// The start tag of a row as written, without its column-span hint, with
// its number when that followed from its place and, when cells follow, as
// an opening tag.
std::string RowStartTag(std::string_view xml, const RowAsRead& row, bool open) {
    std::string tag;
    size_t pos = row.tag.begin;
    if (row.implicitNumber) {
        size_t nameEnd = NameEnd(xml, pos);
        tag.append(xml.substr(pos, nameEnd - pos)).append(" r=\"" + std::to_string(row.row) + "\"");
        pos = nameEnd;
    }
    // The span hint is cut out because the cells of the row may no longer lie within it.
    if (row.spans.present) {
        tag.append(xml.substr(pos, row.spans.begin - pos));
        pos = row.spans.end;
    }
    // A self-closing row that now gets cells is copied up to where it closes, and ">" is added so
    // that cells can follow.
    if (row.tag.empty && open) {
        tag.append(xml.substr(pos, row.tag.CloseAt() - pos));
        tag += ">";
    } else {
        tag.append(xml.substr(pos, row.tag.end - pos));
    }
    return tag;
}

}  // namespace

// The size check comes first, so the record iterator cannot run past its end during the walk. Any
// differing reference or fingerprint, or a format that is no longer original, makes the answer
// true.
bool CellsChanged(const Sheet& sheet, const WorksheetIndex& index, const StylesWriter& styles) {
    if (sheet.cells.size() != index.cells.size()) return true;
    auto record = index.cells.begin();
    for (const auto& [ref, cell] : sheet.cells) {
        if (record->ref != ref || record->fingerprint != Fingerprint(cell) || !styles.IsOriginal(cell.format))
            return true;
        ++record;
    }
    return false;
}

bool WriteWorksheet(const Sheet& sheet, std::string_view xml, const WorksheetIndex& index, StylesWriter& styles,
                    std::string& out, std::string& error) {
    if (!index.hasSheetData) {
        error = "the worksheet has no cell table to write into";
        return false;
    }
    const std::string& p = index.prefix;
    // Computed before the walk because any member of a group may come before or after its master
    // in the table.
    std::set<int32_t> broken = BrokenSharedFormulas(sheet, index);
    RecordCursor records(index.cells);

    std::string table;
    // Reserves the old table's size plus slack for changed cells.
    table.reserve(index.sheetData.end - index.sheetData.start.begin + 1024);
    const TagSpan& start = index.sheetData.start;
    // A self-closing sheetData start tag is reopened so that rows can follow. The closing tag is
    // appended after the loop.
    if (start.empty) table.append(xml.substr(start.begin, start.CloseAt() - start.begin)).append(">");
    else table.append(xml.substr(start.begin, start.end - start.begin));

    auto row = index.rows.begin();
    auto cell = sheet.cells.begin();
    // Merges two ordered streams. Each pass handles the smaller of the next row read and the next
    // cell's row. Example: rows read 1 and 3, cells in rows 2 and 3. Row 1 is copied without
    // cells, row 2 gets a new tag, and row 3 keeps its tag and takes the cells.
    while (row != index.rows.end() || cell != sheet.cells.end()) {
        int32_t number = cell == sheet.cells.end() ? row->row
                         : row == index.rows.end() ? cell->first.row
                                                   : std::min(row->row, cell->first.row);
        bool hasCells = cell != sheet.cells.end() && cell->first.row == number;
        bool hadRow = row != index.rows.end() && row->row == number;
        if (hadRow) table += RowStartTag(xml, *row, hasCells);
        else table += "<" + p + "row r=\"" + std::to_string(number) + "\">";
        for (; cell != sheet.cells.end() && cell->first.row == number; ++cell) {
            const auto& [ref, content] = *cell;
            const CellAsRead* record = records.Find(ref);
            // A cell whose record is in a broken group is rewritten even when its own content is
            // unchanged.
            bool unchanged = record && record->fingerprint == Fingerprint(content) &&
                             styles.IsOriginal(content.format) && !broken.count(record->sharedGroup);
            if (unchanged) AppendCellAsRead(table, xml, *record);
            else AppendCell(table, p, ref, content, styles.XfFor(content.format, record ? record->xf : 0));
        }
        // Only a row read as self-closing that gets no cells already ended with its own "/>".
        if (!hadRow || hasCells || !row->tag.empty) table += "</" + p + "row>";
        // Rows repeated in the file are written once, as read first.
        while (hadRow && row != index.rows.end() && row->row == number) ++row;
    }
    table += "</" + p + "sheetData>";

    xml::TextEdits edits;
    // Replaces the whole old table, from its start tag to its end.
    edits.Replace(start.begin, index.sheetData.end, std::move(table));
    // The row bounds come from the first and last cells because the model's cells are ordered by
    // row, as the loop above also needs. Columns need a scan. Example: B2, D3, A5 give rows 2 to 5
    // and columns A to D, so "A2:D5". A sheet with no cells gets "A1".
    if (index.dimensionRef.present) {
        std::wstring used = L"A1";
        if (!sheet.cells.empty()) {
            RangeRef box{sheet.cells.begin()->first, sheet.cells.rbegin()->first};
            for (const auto& [ref, content] : sheet.cells) {
                box.first.col = std::min(box.first.col, ref.col);
                box.last.col = std::max(box.last.col, ref.col);
            }
            used = FormatRange(box);
        }
        std::string value;
        xml::AppendEscapedAttribute(value, used);
        edits.Replace(index.dimensionRef.valueBegin, index.dimensionRef.valueEnd, value);
    }
    if (!edits.Apply(xml, out)) {
        error = "the worksheet could not be rewritten";
        return false;
    }
    return true;
}

}  // namespace sheet::xlsx
