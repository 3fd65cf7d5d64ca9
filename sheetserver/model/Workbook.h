// The substitute server's in-memory workbook: ordered sheets of cells with
// their formatting, document properties, and whatever the file it came from
// held that the model does not understand (kept so that saving loses nothing).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sheet {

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
struct CellFormat {
    std::wstring fontName = L"Calibri";
    double fontSize = 11;
    bool bold = false;
    bool italic = false;
    int32_t color = 0;        // BGR, as the automation interface reports colours
    int32_t underline = -4142; // xlUnderlineStyleNone
    int32_t horizontalAlignment = 1;      // xlGeneral
    int32_t verticalAlignment = -4107;    // xlBottom
    bool wrapText = false;
    int32_t orientation = 0;
    int32_t indentLevel = 0;
    bool shrinkToFit = false;
    std::wstring numberFormat = L"General";
    bool operator==(const CellFormat&) const = default;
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

struct Sheet {
    enum class Kind { Worksheet, ChartSheet };
    Kind kind = Kind::Worksheet;
    std::wstring name;
    bool visible = true;
    std::map<CellRef, Cell> cells;   // row-major order; only cells that exist
    bool modified = false;           // changed since it was read

    // Set by the reader of the file format; opaque to everything else.
    // The xlsx writer uses it to keep what the model does not represent.
    std::shared_ptr<void> source;
};

struct DocumentProperties {
    std::map<std::wstring, std::wstring> builtin;  // "Title", "Author", ...
};

enum class FileKind { Xlsx, Xlsm, Csv, Text, UnicodeText, Html, Mht, Unknown };

struct Workbook {
    std::wstring path;      // full path of the file it was read from or saved to; empty for a new one
    FileKind kind = FileKind::Xlsx;
    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<CellFormat> formats{CellFormat{}};
    DocumentProperties properties;

    // Set by the reader of the file format; opaque to everything else.
    std::shared_ptr<void> source;
};

}  // namespace sheet
