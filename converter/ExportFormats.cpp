/*
 * Two fixed tables of save formats, one for spreadsheets before version 12 and one from 12, from
 * which ListedExportFormats picks by major version, leaving the PDF entry out when it is not
 * available. The returned pointers point into these static tables, so they stay valid for the
 * whole program; the exporter keeps them in list order.
 */
#include "converter/ExportFormats.h"

#include "operations/OutputFormats.h"

#include <iterator>

namespace {

using namespace FileFormatCode;

// The fixed-format types of ExportAsFixedFormat.
constexpr int kFixedFormatPdf = 0;
// The value 0 or 1 in Code means a fixed-format type only for entries whose scope is Document.
constexpr int kFixedFormatXps = 1;
// The spreadsheet's normal workbook code before version 12.
constexpr int kWorkbookNormal = -4143;
// Space-padded text of the printed layout.
constexpr int kFormattedText = 36;
// Versions below this get the kVersion11 table, whatever pdfAvailable says.
constexpr int kFirstVersion12 = 12;

// The list for versions before 12 has no Open XML formats and no PDF or XPS.
constexpr ExportFormat kVersion11[] = {
    {L"Excel 97-2003 Workbook(*.xls)", L".xls", kWorkbookNormal, ExportScope::Workbook},
    {L"Single File Web Page (*.mht)", L".mht", kWebArchive, ExportScope::Workbook},
    {L"Web Page (*.htm)", L".htm", kHtml, ExportScope::Sheets},
    {L"Unicode text (*.txt)", L".txt", kUnicodeText, ExportScope::Sheets},
    {L"CSV(Comma delimited) (*.csv)", L".csv", kCsv, ExportScope::Sheets},
    {L"Formatted Text(Space delimeted)(*.prn)", L".prn", kFormattedText, ExportScope::Sheets},
};

// The table order is the list order the user sees.
constexpr ExportFormat kVersion12[] = {
    {L"Excel 97-2003 Workbook(*.xls)", L".xls", kExcel8, ExportScope::Workbook},
    {L"Excel Workbook(*.xlsx)", L".xlsx", kOpenXmlWorkbook, ExportScope::Workbook},
    {L"Excel Macro-Enabled Workbook(*.xlsm)", L".xlsm", kOpenXmlMacroWorkbook, ExportScope::Workbook},
    {L"Excel Binary Workbook(*.xlsb)", L".xlsb", kBinaryWorkbook, ExportScope::Workbook},
    {L"Single File Web Page (*.mht)", L".mht", kWebArchive, ExportScope::Workbook},
    {L"Web Page (*.htm; *.html)", L".htm", kHtml, ExportScope::Sheets},
    {L"Unicode text (*.txt)", L".txt", kUnicodeText, ExportScope::Sheets},
    {L"Text(MS-DOS) (*.txt)", L".txt", kTextMsDos, ExportScope::Sheets},
    {L"CSV(Comma delimited) (*.csv)", L".csv", kCsv, ExportScope::Sheets},
    {L"CSV(MS-DOS) (*.csv)", L".csv", kCsvMsDos, ExportScope::Sheets},
    {L"Formatted Text(Space delimeted)(*.prn)", L".prn", kFormattedText, ExportScope::Sheets},
    {L"PDF(*.pdf)", L".pdf", kFixedFormatPdf, ExportScope::Document},
    {L"XPS Document(*.xps)", L".xps", kFixedFormatXps, ExportScope::Document},
};

}  // namespace

// For example, (11, true) lists all 6 version 11 entries, (12, false) lists 12 of the 13 version
// 12 entries with only PDF left out, and (14, true) lists all 13.
std::vector<const ExportFormat*> ListedExportFormats(int majorVersion, bool pdfAvailable) {
    std::vector<const ExportFormat*> listed;
    if (majorVersion < kFirstVersion12) {
        for (const ExportFormat& format : kVersion11) listed.push_back(&format);
        return listed;
    }
    for (const ExportFormat& format : kVersion12) {
        // The scope is checked as well as the code because Code is a fixed-format type only for
        // Document entries.
        const bool isPdf = format.Scope == ExportScope::Document && format.Code == kFixedFormatPdf;
        if (!isPdf || pdfAvailable) listed.push_back(&format);
    }
    return listed;
}
