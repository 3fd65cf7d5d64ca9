// The substitute server's in-memory workbook: ordered sheets of cells with
// their formatting, document properties, and whatever the file it came from
// held that the model does not understand (kept so that saving loses nothing).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageSetup.h"
#include "model/ObjectModelCodes.h"

namespace sheet {

// The grid's limits, as in the Office Open XML formats.
constexpr int32_t kMaxRows = 1048576;
constexpr int32_t kMaxColumns = 16384;
// The longest text one cell holds, in UTF-16 units.
constexpr size_t kMaxCellTextLength = 32767;
// A date's serial in the 1900 date system less its serial in the 1904 one.
constexpr double kDate1904Offset = 1462;

// A cell value as the spreadsheet shows it.
struct Value {
    enum class Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0;   // Number
    std::wstring text;   // Text, or the error text such as "#DIV/0!"
    bool boolean = false;

    static Value Num(double n) { Value v; v.kind = Kind::Number; v.number = n; return v; }
    static Value Str(std::wstring s) { Value v; v.kind = Kind::Text; v.text = std::move(s); return v; }
    static Value Bool(bool b) { Value v; v.kind = Kind::Boolean; v.boolean = b; return v; }
    static Value Err(std::wstring s) { Value v; v.kind = Kind::Error; v.text = std::move(s); return v; }
    bool IsEmpty() const { return kind == Kind::Empty; }
    bool operator==(const Value&) const = default;
};

// Formatting of one cell. Formats are shared: a cell refers to one by index
// into Workbook::formats, and index 0 is the workbook's default format.
// Entries are never edited in place (every cell using one would change);
// a changed format is added with Workbook::InternFormat.
struct CellFormat {
    std::wstring fontName = L"Calibri";
    double fontSize = 11;
    bool bold = false;
    bool italic = false;
    int32_t color = 0;        // BGR, as the automation interface reports colours
    int32_t underline = -4142; // xlUnderlineStyleNone; 2 single, -4119 double,
                               // 4 single accounting, 5 double accounting
    int32_t horizontalAlignment = 1;      // xlGeneral
    int32_t verticalAlignment = -4107;    // xlBottom
    bool wrapText = false;
    int32_t orientation = 0;   // degrees -90..90, or -4166 (xlVertical) for stacked text
    int32_t indentLevel = 0;
    bool shrinkToFit = false;
    std::wstring numberFormat = L"General";
    bool operator==(const CellFormat&) const = default;
    auto operator<=>(const CellFormat&) const = default;  // for ordered indexes of formats
};

struct Cell {
    Value value;            // for a formula: its last computed (cached) result
    std::wstring formula;   // A1 notation without the leading "="; empty when none
    uint32_t format = 0;    // index into Workbook::formats
    bool HasContent() const { return !value.IsEmpty() || !formula.empty(); }
};

// Rows and columns count from 1, as in the automation interface.
struct CellRef {
    int32_t row = 1;
    int32_t col = 1;
    auto operator<=>(const CellRef&) const = default;
};

// A rectangle of cells, first <= last in both directions.
struct RangeRef {
    CellRef first;
    CellRef last;
    bool operator==(const RangeRef&) const = default;
};

// What a file format keeps about the file a workbook or sheet was read from,
// so that writing it back keeps what the model does not represent. Each
// format derives its own; everything else treats it as opaque.
struct FormatSource {
    virtual ~FormatSource() = default;
};

// What a chart plots: a rectangle of cells on a worksheet, named by the
// sheet's name so that the reference reads as the file writes it.
struct ChartData {
    std::wstring sheetName;
    RangeRef range;
    PlotBy plotBy = PlotBy::Columns;
};

// A chart, on a chart sheet or in a chart object. A chart read from a file
// carries its source and is written back as it was read.
struct Chart {
    ChartType type = ChartType::ColumnClustered;
    std::optional<ChartData> data;  // none: an empty chart
    std::shared_ptr<FormatSource> source;
};

// A chart embedded in a worksheet: its frame's name, position and size in
// points from the sheet's top-left corner, and the chart.
struct ChartObject {
    std::wstring name;
    double left = 0, top = 0, width = 0, height = 0;
    Chart chart;
};

struct Sheet {
    enum class Kind { Worksheet, ChartSheet };
    Kind kind = Kind::Worksheet;
    std::wstring name;
    bool visible = true;
    std::map<CellRef, Cell> cells;   // row-major order; cells that exist (a cell
                                     // with only a format exists too)
    bool modified = false;           // changed since it was read
    PageSetup pageSetup;
    Chart chart;                     // a chart sheet's chart
    // A worksheet's embedded charts, in drawing order. Shared so that an
    // automation object of a deleted one stays safe to hold.
    std::vector<std::shared_ptr<ChartObject>> chartObjects;
    // Widths set on columns (from 1), in characters of the default font as
    // the file formats store them; other columns have the default width.
    std::map<int32_t, double> columnWidths;

    // Set by the reader of the file format; opaque to everything else. A
    // copy of a sheet may keep it: writers give a second sheet with the same
    // source, or one from another workbook, a new part of its own.
    std::shared_ptr<FormatSource> source;

    // The bounding box of the cells with a value or a formula; nullopt when
    // there are none.
    std::optional<RangeRef> UsedRange() const;

    const Cell* Find(CellRef ref) const;
};

// Built-in document properties by the names the automation interface uses
// ("Title", "Author", "Hyperlink base", ...). Names compare without regard to
// letter case, as they do in the automation interface.
struct PropertyNameLess {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const;
};

struct DocumentProperties {
    std::map<std::wstring, std::wstring, PropertyNameLess> builtin;  // "Title", "Author", ...
};

// Xls: the 97-2003 workbook (BIFF8); Xls95: the 5.0/95 workbook (BIFF5);
// FormattedText: space-padded columns (".prn"); Xlsb: the binary workbook
// (BIFF12 records in a package).
enum class FileKind { Xlsx, Xlsm, Csv, Text, UnicodeText, FormattedText, Html, Mht, Xls, Xls95, Xlsb, Unknown };

struct Workbook {
    std::wstring path;      // full path of the file it was read from or saved to; empty for a new one
    FileKind kind = FileKind::Xlsx;
    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<CellFormat> formats{CellFormat{}};
    DocumentProperties properties;
    // Dates count from 1 January 1904 (serial 0) instead of 1900: the same
    // date's serial is kDate1904Offset less.
    bool date1904 = false;

    // Set by the reader of the file format; opaque to everything else.
    std::shared_ptr<FormatSource> source;

    // The index of a format equal to `format`, added when there is none.
    uint32_t InternFormat(const CellFormat& format);

    // The sheet of that name (letter case ignored), or null.
    Sheet* FindSheet(std::wstring_view name) const;
};

// Interns formats into a book through an ordered index, for readers that
// add a file's many formats at once: each costs a look-up instead of a pass
// over every format the book already has.
class FormatInterner {
public:
    explicit FormatInterner(Workbook& book);
    uint32_t Intern(const CellFormat& format);

private:
    Workbook& book_;
    std::map<CellFormat, uint32_t> index_;
};

// What Workbooks.Add gives: one empty worksheet "Sheet1".
Workbook MakeNewWorkbook();

}  // namespace sheet
