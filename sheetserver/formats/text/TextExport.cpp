/*
 * Saves a workbook in a text format. WriteText either builds a web archive of the whole workbook,
 * or checks that the chosen sheet exists and is a worksheet and lets SheetBytes render and encode
 * it. It then hands the bytes to ReplaceFileContents, so the file is touched only once all the
 * bytes are ready.
 */
#include "formats/text/TextExport.h"

#include <windows.h>

#include "formats/text/DelimitedWriter.h"
#include "formats/text/FormattedTextWriter.h"
#include "formats/text/HtmlWriter.h"
#include "formats/text/TextEncoding.h"
#include "formats/text/TextFiles.h"
#include "formats/text/WebArchiveWriter.h"

namespace sheet::text {

namespace {

bool SheetBytes(const Workbook& book, const Sheet& sheet, TextFormat format, std::string& bytes) {
    // Each case pairs a writer with a byte encoding: commas or tabs from DelimitedText, padded
    // columns from FormattedText, and the HTML page as UTF-8 to match the charset its head
    // declares.
    switch (format) {
        case TextFormat::Csv:
        case TextFormat::CsvWindows:
            bytes = EncodeCodePage(DelimitedText(book, sheet, L','), CP_ACP);
            return true;
        case TextFormat::CsvMsDos:
            bytes = EncodeCodePage(DelimitedText(book, sheet, L','), CP_OEMCP);
            return true;
        case TextFormat::TextWindows:
            bytes = EncodeCodePage(DelimitedText(book, sheet, L'\t'), CP_ACP);
            return true;
        case TextFormat::TextMsDos:
            bytes = EncodeCodePage(DelimitedText(book, sheet, L'\t'), CP_OEMCP);
            return true;
        case TextFormat::UnicodeText:
            bytes = EncodeUtf16LeWithBom(DelimitedText(book, sheet, L'\t'));
            return true;
        case TextFormat::FormattedText:
            bytes = EncodeCodePage(FormattedText(book, sheet), CP_ACP);
            return true;
        case TextFormat::Html: bytes = EncodeUtf8(SheetPage(book, sheet)); return true;
        // The web archive covers the whole workbook and is built by WriteText itself, so here it
        // falls through to the unknown-format return.
        case TextFormat::WebArchive: break;
    }
    return false;
}

}  // namespace

bool WriteText(const Workbook& workbook, size_t sheetIndex, TextFormat format,
               const std::wstring& path, std::wstring& error) {
    std::string bytes;
    if (SavesWholeWorkbook(format)) {
        if (!WebArchive(workbook, bytes, error)) return false;
    } else {
        if (sheetIndex >= workbook.sheets.size()) {
            // The index counts from 0 but the message counts from 1: index 2 on a two-sheet
            // workbook reports that there is no sheet 3.
            error = L"there is no sheet " + std::to_wstring(sheetIndex + 1) + L" to save";
            return false;
        }
        const Sheet& sheet = *workbook.sheets[sheetIndex];
        if (sheet.kind != Sheet::Kind::Worksheet) {
            error = L"the chart sheet \"" + sheet.name + L"\" cannot be saved as text";
            return false;
        }
        if (!SheetBytes(workbook, sheet, format, bytes)) {
            error = L"unknown text format";
            return false;
        }
    }
    return ReplaceFileContents(path, bytes, error);
}

}  // namespace sheet::text
