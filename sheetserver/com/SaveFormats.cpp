/*
 * Maps the file-format codes and file extensions of SaveAs onto SaveFormat records, each holding a
 * code, a FileKind and an optional text format. It also checks a target path against the chosen
 * format. SaveFormatFromCode builds the records for workbook codes directly and for text codes
 * through TextSaveFormat. The extension and kind lookups feed it a code or call TextSaveFormat,
 * and TargetPathFor then appends a default extension or refuses one that belongs to another
 * format.
 */
#include "SaveFormats.h"

#include "DispatchError.h"
#include "FileNames.h"

#include <algorithm>
#include <initializer_list>

namespace sheetserver {

namespace {

using sheet::FileKind;
using sheet::text::TextFormat;

constexpr int32_t kBinaryWorkbookCode = 50;
constexpr int32_t kXlsxCode = 51;
constexpr int32_t kXlsmCode = 52;
constexpr int32_t kExcel8Code = 56;
constexpr int32_t kWorkbookNormalCode = -4143;  // the application's own current format
constexpr int32_t kExcel5Code = 39;
constexpr int32_t kExcel9795Code = 43;

// Extensions that name some workbook or document format; a file given one of
// these must hold that format.
constexpr const wchar_t* kKnownExtensions[] = {
    L".xlsx", L".xlsm", L".xlsb", L".xls",  L".xlt", L".xltx", L".xltm", L".xla", L".xlam", L".ods", L".pdf",
    L".xps",  L".csv",  L".txt",  L".prn",  L".htm", L".html", L".mht",  L".mhtml", L".xml", L".dif", L".slk",
};

struct UnwritableFormat {
    int32_t code;
    const wchar_t* name;
};

// These codes are refused with a message naming the format, instead of the generic message at the
// end of SaveFormatFromCode.
constexpr UnwritableFormat kUnwritable[] = {
    {1, L"Excel 2.1 worksheet"},
    {46, L"XML spreadsheet"},
};

bool OneOf(std::wstring_view extension, std::initializer_list<const wchar_t*> extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const wchar_t* candidate) { return extension == candidate; });
}

bool IsKnownExtension(std::wstring_view extension) {
    return std::any_of(std::begin(kKnownExtensions), std::end(kKnownExtensions),
                       [&](const wchar_t* known) { return extension == known; });
}

// Whether a file with this extension may hold the format.
bool ExtensionFits(std::wstring_view extension, const SaveFormat& format) {
    // No kind fits .pdf, .xps, .ods, .xml, .dif, .slk or the template and add-in extensions, so
    // TargetPathFor refuses any path that ends in one of these.
    switch (format.kind) {
        case FileKind::Xlsx: return extension == L".xlsx";
        case FileKind::Xlsm: return extension == L".xlsm";
        case FileKind::Csv:
        case FileKind::Text:
        case FileKind::UnicodeText:
        case FileKind::FormattedText: return OneOf(extension, {L".csv", L".txt", L".prn"});
        case FileKind::Html: return OneOf(extension, {L".htm", L".html"});
        case FileKind::Mht: return OneOf(extension, {L".mht", L".mhtml"});
        case FileKind::Xls:
        case FileKind::Xls95: return extension == L".xls";
        case FileKind::Xlsb: return extension == L".xlsb";
        case FileKind::Unknown: break;
    }
    return false;
}

// A text format picks its own extension, the 95 kind shares .xls, and Xlsx and Unknown fall back
// to .xlsx.
const wchar_t* DefaultExtensionOf(const SaveFormat& format) {
    if (format.text) return sheet::text::DefaultExtension(*format.text);
    if (format.kind == FileKind::Xls || format.kind == FileKind::Xls95) return L".xls";
    if (format.kind == FileKind::Xlsb) return L".xlsb";
    return format.kind == FileKind::Xlsm ? L".xlsm" : L".xlsx";
}

SaveFormat TextSaveFormat(TextFormat text) {
    return {sheet::text::FileFormatCode(text), sheet::text::FileKindOf(text), text};
}

}  // namespace

SaveFormat SaveFormatFromCode(int32_t code) {
    // Workbook codes are tried first, then text codes, and an unmatched code always throws, so a
    // record is returned only for a recognised code.
    if (code == kXlsxCode) return {kXlsxCode, FileKind::Xlsx, std::nullopt};
    if (code == kXlsmCode) return {kXlsmCode, FileKind::Xlsm, std::nullopt};
    if (code == kBinaryWorkbookCode) return {kBinaryWorkbookCode, FileKind::Xlsb, std::nullopt};
    // kWorkbookNormalCode keeps its own code in the record but is given the Xls kind.
    if (code == kExcel8Code || code == kWorkbookNormalCode) return {code, FileKind::Xls, std::nullopt};
    // The 97/95 format holds the same workbook twice; its 5.0/95 half is
    // what every reader of it takes.
    if (code == kExcel5Code || code == kExcel9795Code) return {code, FileKind::Xls95, std::nullopt};
    // A text format code takes its code, kind and text format from the sheet::text tables through
    // TextSaveFormat.
    if (auto text = sheet::text::TextFormatFromCode(code)) return TextSaveFormat(*text);
    for (const UnwritableFormat& format : kUnwritable) {
        if (format.code == code)
            throw CallFailure(L"This application cannot save workbooks in file format " + std::to_wstring(code) +
                              L" (" + format.name + L").");
    }
    throw CallFailure(L"File format " + std::to_wstring(code) + L" is not a format this application can save in.");
}

std::optional<SaveFormat> SaveFormatForExtension(std::wstring_view path) {
    // Extensions are compared against lower-case literals. .prn is saved as TextWindows, like
    // .txt, and any extension not listed gives nullopt.
    const std::wstring extension = LowerExtension(path);
    if (extension == L".xlsx") return SaveFormatFromCode(kXlsxCode);
    if (extension == L".xlsm") return SaveFormatFromCode(kXlsmCode);
    // A .xls path is saved with kExcel8Code, never as the 95 kind.
    if (extension == L".xls") return SaveFormatFromCode(kExcel8Code);
    if (extension == L".xlsb") return SaveFormatFromCode(kBinaryWorkbookCode);
    if (extension == L".csv") return TextSaveFormat(TextFormat::Csv);
    if (extension == L".txt" || extension == L".prn") return TextSaveFormat(TextFormat::TextWindows);
    if (extension == L".htm" || extension == L".html") return TextSaveFormat(TextFormat::Html);
    if (extension == L".mht" || extension == L".mhtml") return TextSaveFormat(TextFormat::WebArchive);
    return std::nullopt;
}

SaveFormat SaveFormatForKind(FileKind kind) {
    if (kind == FileKind::Xlsm) return SaveFormatFromCode(kXlsmCode);
    if (kind == FileKind::Xls) return SaveFormatFromCode(kExcel8Code);
    // The 95 kind goes back to kExcel5Code, and any kind not matched above or by TextFormatForKind
    // gets kXlsxCode.
    if (kind == FileKind::Xls95) return SaveFormatFromCode(kExcel5Code);
    if (kind == FileKind::Xlsb) return SaveFormatFromCode(kBinaryWorkbookCode);
    if (auto text = sheet::text::TextFormatForKind(kind)) return TextSaveFormat(*text);
    return SaveFormatFromCode(kXlsxCode);
}

std::wstring TargetPathFor(const std::wstring& path, const SaveFormat& format) {
    const std::wstring extension = LowerExtension(path);
    // For example, "report" with kXlsxCode becomes "report.xlsx", "report.csv" with kXlsxCode
    // throws, and "report.bak" is kept as given because .bak is not a known extension.
    if (extension.empty()) return path + DefaultExtensionOf(format);
    if (IsKnownExtension(extension) && !ExtensionFits(extension, format))
        throw CallFailure(L"File format " + std::to_wstring(format.code) + L" cannot be saved under the extension \"" +
                          extension + L"\", which belongs to another format.");
    return path;
}

}  // namespace sheetserver
