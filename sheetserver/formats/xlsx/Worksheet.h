// A worksheet part: reading its cells into the model, and writing it back
// with only its cells replaced. Everything outside the cell table stays
// byte for byte, and so does the markup of every cell and row that did not
// change.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xlsx/Markup.h"
#include "formats/xlsx/StylesWriter.h"
#include "model/MemoryBudget.h"
#include "model/Workbook.h"

namespace sheet::xlsx {

struct CellAsRead {
    CellRef ref;
    uint32_t begin = 0;  // the <c> element in the part
    uint32_t end = 0;
    uint64_t fingerprint = 0;  // of the model cell made from it
    uint32_t xf = 0;           // its style index as written
    int32_t sharedGroup = -1;  // the shared formula it belongs to
    bool sharedMaster = false; // holds that formula's text
    bool implicitRef = false;  // written without its reference: it followed from its place
};

struct RowAsRead {
    int32_t row = 0;
    TagSpan tag;
    AttributeSpan spans;  // a hint of the columns used, dropped when rewritten
    bool implicitNumber = false;  // written without its number: it followed from its place
};

struct WorksheetIndex {
    std::string prefix;  // of the elements ("" or "x:")
    bool hasSheetData = false;
    ElementSpan sheetData;
    AttributeSpan dimensionRef;
    std::vector<RowAsRead> rows;    // in row order
    std::vector<CellAsRead> cells;  // in row-major order
};

// A worksheet holds at most this many cells; more is taken for a damaged or
// hostile file.
constexpr size_t kMaxCellsPerSheet = 5'000'000;

// Reads the cells of a worksheet part into `sheet.cells`. `formatCount` is
// the number of cell formats; style indexes beyond it read as the default.
// A cell text or formula longer than a cell holds is refused; each cell is
// charged to `budget` when one is given.
bool ReadWorksheet(std::string_view partName, std::string_view xml, const std::vector<std::wstring>& sharedStrings,
                   size_t formatCount, Sheet& sheet, WorksheetIndex& index, std::string& error,
                   MemoryBudget* budget = nullptr);

// True when the cells differ from what was read (values, formulas, the
// format index, or a format that is no longer the one read).
bool CellsChanged(const Sheet& sheet, const WorksheetIndex& index, const StylesWriter& styles);

// The part with its cell table written from `sheet`.
bool WriteWorksheet(const Sheet& sheet, std::string_view xml, const WorksheetIndex& index, StylesWriter& styles,
                    std::string& out, std::string& error);

// The markup of an empty worksheet part, for new sheets, with the column
// widths given (columns from 1, widths in characters).
std::string EmptyWorksheetXml(const std::map<int32_t, double>& columnWidths = {});

}  // namespace sheet::xlsx
