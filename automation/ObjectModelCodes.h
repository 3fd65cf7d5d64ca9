// Codes of the spreadsheet application's object model that the wrappers and
// operations send or compare, named once. Codes the caller chooses (chart
// types, paper sizes, colours) travel unchanged and are not listed here.
#pragma once

namespace xl {

// XlUnderlineStyle.
enum UnderlineStyle : int {
    kUnderlineNone = -4142,
    kUnderlineSingle = 2,
    kUnderlineDouble = -4119,
    kUnderlineSingleAccounting = 4,
    kUnderlineDoubleAccounting = 5,
};

// MsoDocProperties: the type of a document property.
enum PropertyType : long {
    kPropertyNumber = 1,
    kPropertyBoolean = 2,
    kPropertyDate = 3,
    kPropertyString = 4,
    kPropertyFloat = 5,
};

// Chart.SetSourceData's PlotBy: where a chart takes its series from.
enum class PlotBy : int { Rows = 1, Columns = 2 };

// Where Chart.Location puts a chart.
enum class ChartLocation : int { NewSheet = 1, Embedded = 2 };

// XlTextQualifier: the character that encloses a text field in an import.
enum TextQualifier : long {
    kTextQualifierDoubleQuote = 1,
    kTextQualifierSingleQuote = 2,
    kTextQualifierNone = -4142,
};

// XlColumnDataType: how an imported column is read.
enum ColumnDataType : int {
    kColumnGeneral = 1,
    kColumnSkip = 9,
};

// The line chart, a chart's type until it is set.
inline constexpr long kChartTypeLine = 4;

}  // namespace xl
