/*
 * One table, kFormats, ties each TextFormat to its SaveAs code, default extension and FileKind.
 * The lookups search it linearly in either direction.
 */
#include "formats/text/TextFormat.h"

namespace sheet::text {

namespace {

struct FormatEntry {
    TextFormat format;
    int32_t code;
    const wchar_t* extension;
    FileKind kind;
};

constexpr FormatEntry kFormats[] = {
    {TextFormat::Csv, 6, L".csv", FileKind::Csv},
    {TextFormat::CsvWindows, 23, L".csv", FileKind::Csv},
    {TextFormat::CsvMsDos, 24, L".csv", FileKind::Csv},
    {TextFormat::TextWindows, 20, L".txt", FileKind::Text},
    {TextFormat::TextMsDos, 21, L".txt", FileKind::Text},
    {TextFormat::UnicodeText, 42, L".txt", FileKind::UnicodeText},
    {TextFormat::FormattedText, 36, L".prn", FileKind::FormattedText},
    {TextFormat::Html, 44, L".htm", FileKind::Html},
    {TextFormat::WebArchive, 45, L".mht", FileKind::Mht},
};

const FormatEntry& EntryOf(TextFormat format) {
    for (const FormatEntry& entry : kFormats) {
        if (entry.format == format) return entry;
    }
    // Reached only for a value outside the enumeration, since the table lists every enumerator;
    // such a value gets the Csv entry.
    return kFormats[0];
}

}  // namespace

std::optional<TextFormat> TextFormatFromCode(int32_t fileFormat) {
    for (const FormatEntry& entry : kFormats) {
        // Codes 6 and 23 lead to distinct formats, Csv and CsvWindows, which WriteText encodes the
        // same way.
        if (entry.code == fileFormat) return entry.format;
    }
    return std::nullopt;
}

int32_t FileFormatCode(TextFormat format) { return EntryOf(format).code; }

const wchar_t* DefaultExtension(TextFormat format) { return EntryOf(format).extension; }

bool SavesWholeWorkbook(TextFormat format) { return format == TextFormat::WebArchive; }

FileKind FileKindOf(TextFormat format) { return EntryOf(format).kind; }

std::optional<TextFormat> TextFormatForKind(FileKind kind) {
    switch (kind) {
        // Several formats share a kind, so this picks one format per kind: the CSV kind saves as
        // Csv and plain text as TextWindows. Kinds that are not text give nullopt.
        case FileKind::Csv: return TextFormat::Csv;
        case FileKind::Text: return TextFormat::TextWindows;
        case FileKind::UnicodeText: return TextFormat::UnicodeText;
        case FileKind::FormattedText: return TextFormat::FormattedText;
        case FileKind::Html: return TextFormat::Html;
        case FileKind::Mht: return TextFormat::WebArchive;
        default: return std::nullopt;
    }
}

}  // namespace sheet::text
