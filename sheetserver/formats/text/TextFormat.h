// The text-based file formats the server writes, and how they map to the
// FileFormat codes of SaveAs and to the model's FileKind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/Workbook.h"

namespace sheet::text {

enum class TextFormat {
    Csv,          // 6: comma-separated, ANSI code page
    CsvWindows,   // 23: as Csv
    CsvMsDos,     // 24: comma-separated, OEM code page
    TextWindows,  // 20: tab-separated, ANSI code page
    TextMsDos,    // 21: tab-separated, OEM code page
    UnicodeText,  // 42: tab-separated, UTF-16 LE with byte order mark
    FormattedText,  // 36: space-padded columns, ANSI code page
    Html,         // 44: a web page of one sheet
    WebArchive,   // 45: a single-file web archive of every worksheet
};

// The format for a SaveAs FileFormat code; nullopt for codes that are not
// text formats.
std::optional<TextFormat> TextFormatFromCode(int32_t fileFormat);
int32_t FileFormatCode(TextFormat format);

// ".csv", ".txt", ".prn", ".htm" or ".mht".
const wchar_t* DefaultExtension(TextFormat format);

// True for the formats that hold the whole workbook rather than one sheet.
bool SavesWholeWorkbook(TextFormat format);

// The kind recorded in Workbook::kind after saving in this format, and the
// format a plain Save uses for a workbook of a text kind.
FileKind FileKindOf(TextFormat format);
std::optional<TextFormat> TextFormatForKind(FileKind kind);

}  // namespace sheet::text
