// The output-format table of the conversion operation: the spreadsheet's
// file-format codes that SaveAs is given, their extensions, which of them
// hold a whole workbook, and the names the conversion dialog lists for each
// spreadsheet version. The File Exporter uses the same codes.
#pragma once
#include <vector>

// File-format codes of the spreadsheet's object model that conversions pass
// to SaveAs.
namespace FileFormatCode {
inline constexpr int kCsv = 6;
inline constexpr int kTextWindows = 20;
inline constexpr int kTextMsDos = 21;
inline constexpr int kCsvWindows = 23;
inline constexpr int kCsvMsDos = 24;
inline constexpr int kExcel5 = 39;
inline constexpr int kUnicodeText = 42;
inline constexpr int kExcel9795 = 43;
inline constexpr int kHtml = 44;
inline constexpr int kWebArchive = 45;
inline constexpr int kBinaryWorkbook = 50;
inline constexpr int kOpenXmlWorkbook = 51;
inline constexpr int kOpenXmlMacroWorkbook = 52;
inline constexpr int kExcel8 = 56;
inline constexpr int kPdf = 57;
}  // namespace FileFormatCode

struct OutputFormat {
    int Code;
    const wchar_t* Extension;  // with its dot
    // The dialog's text for spreadsheet versions before 11, for 11, and for
    // 12 and later; null where the version does not list the format.
    const wchar_t* TextBefore11;
    const wchar_t* Text11;
    const wchar_t* Text12;
};

// The entry of that code; null for a code outside the table.
const OutputFormat* FindOutputFormat(int code);

// ".xls", ".csv", ...; null for a code outside the table.
const wchar_t* OutputExtension(int code);
// Whether the conversion saves the whole workbook in one file for this code:
// the workbook formats, and the web archive, which holds every sheet.
bool SavesWholeWorkbook(int code);

// Whether a spreadsheet program of version 12 or later with this build and
// revision (third and fourth parts of its file version) can save PDF.
bool CanSavePdf(int build, int revision);

// The entries the conversion dialog lists for a spreadsheet of this major
// version, in table order; pdfAvailable (see CanSavePdf) matters from 12.
std::vector<const OutputFormat*> ListedOutputFormats(int majorVersion, bool pdfAvailable);
