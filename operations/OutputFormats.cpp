/*
 * Holds the conversion's format table and answers lookups on it by code and by spreadsheet
 * version. Each entry has one dialog text per version band, and a null text hides the entry from
 * that band's list. The pointers returned point into the static table and stay valid for the whole
 * run.
 */
#include "operations/OutputFormats.h"

#include "util/FileTypes.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace FileFormatCode;

// Codes are unique here, so a lookup finds at most one entry.
constexpr OutputFormat kTable[] = {
    {kCsv, L".csv", L"CSV", L"CSV", L"CSV(Comma delimited)(*.csv)"},
    {kCsvMsDos, L".csv", L"CSV(MS-DOS)(*.csv)", L"CSV(MS-DOS)(*.csv)", nullptr},
    {kCsvWindows, L".csv", L"CSV(Windows)(*.csv)", L"CSV(Windows)(*.csv)", nullptr},
    {kTextMsDos, L".txt", L"Text(MS_DOS)(*.txt)", L"Text(MS_DOS)(*.txt)", L"Text(MS_DOS)(*.txt)"},
    {kTextWindows, L".txt", L"Text(Windows)(*.txt)", L"Text(Windows)(*.txt)", nullptr},
    {kUnicodeText, L".txt", L"Unicode Text(*.txt)", L"Unicode Text(*.txt)", L"Unicode Text(*.txt)"},
    {kHtml, L".htm", L"Web Page(*.htm)", L"Web Page(*.htm)", L"Web Page(*.htm)"},
    {kWebArchive, L".mht", L"Web Archive(*.mht)", L"Web Archive(*.mht)", L"Web Archive(*.mht)"},
    {kExcel5, L".xls", L"Excel 5.0/95 Workbook(*.xls)", L"Excel 5.0/95 Workbook(*.xls)",
     L"Excel 5.0/95 Workbook(*.xls)"},
    {kExcel8, L".xls", L"Excel 97 - 2000 Workbook(*.xls)", L"Excel 97 - 2003 Workbook(*.xls)",
     L"Excel 97 - 2003 Workbook(*.xls)"},
    {kExcel9795, L".xls", L"Excel 97/95 Workbook(*.xls)", L"Excel 97/95 Workbook(*.xls)",
     L"Excel 97/95 Workbook(*.xls)"},
    {kOpenXmlWorkbook, L".xlsx", nullptr, nullptr, L"Excel 2007 Workbook(*.xlsx)"},
    {kPdf, L".pdf", nullptr, nullptr, L"PDF file(*.pdf)"},
};

// Besides the table's own, the codes of workbook formats a project may name:
// the older workbook, template and add-in formats.
constexpr int kFirstPdfBuild = 6425;
constexpr int kFirstPdfRevision = 1000;

}  // namespace

const OutputFormat* FindOutputFormat(int code) {
    const auto found =
        std::find_if(std::begin(kTable), std::end(kTable), [code](const OutputFormat& f) { return f.Code == code; });
    // This is a linear search; a code missing from the table, such as kBinaryWorkbook, gives null.
    return found == std::end(kTable) ? nullptr : &*found;
}

const wchar_t* OutputExtension(int code) {
    const OutputFormat* format = FindOutputFormat(code);
    return format ? format->Extension : nullptr;
}

bool SavesWholeWorkbook(int code) { return IsWorkbookFormat(code) || code == kWebArchive; }

bool CanSavePdf(int build, int revision) {
    // For example, build 6425 needs revision 1000 or later, while any later build qualifies
    // whatever its revision.
    return build > kFirstPdfBuild || (build == kFirstPdfBuild && revision >= kFirstPdfRevision);
}

std::vector<const OutputFormat*> ListedOutputFormats(int majorVersion, bool pdfAvailable) {
    std::vector<const OutputFormat*> listed;
    for (const OutputFormat& format : kTable) {
        // Version 11 skips the two entries with no Text11, the .xlsx and PDF ones; 12 and later
        // skip the three CSV and text entries that have no Text12.
        const wchar_t* text = majorVersion < 11 ? format.TextBefore11
                              : majorVersion == 11 ? format.Text11
                                                   : format.Text12;
        if (!text) continue;
        // Only PDF's Text12 is set, so this check matters only from version 12.
        if (format.Code == kPdf && !pdfAvailable) continue;
        listed.push_back(&format);
    }
    return listed;
}
