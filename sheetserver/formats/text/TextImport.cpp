/*
 * Opens a text file as a one-sheet workbook. OpenText resolves the origin to a code page, reads
 * and decodes the file under a memory budget, and skips lines before the start row. It then feeds
 * the fields of a delimited or fixed-width parse through a SheetBuilder. The result replaces the
 * caller's workbook only after every step has succeeded, and the file name gives both the sheet
 * name and whether the file is treated as CSV.
 */
#include "formats/text/TextImport.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <memory>

#include "formats/text/DelimitedParser.h"
#include "formats/text/FixedWidthParser.h"
#include "formats/text/SheetBuilder.h"
#include "formats/text/SheetLimits.h"
#include "formats/text/TextEncoding.h"
#include "formats/text/TextFiles.h"
#include "formats/text/TextLines.h"

namespace sheet::text {

namespace {

constexpr uint32_t kMacRomanCodePage = 10000;
constexpr size_t kMaxSheetNameLength = 31;

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "a.b.csv" gives "a.b", and ".csv" gives an empty stem.
std::wstring StemOf(const std::wstring& fileName) {
    const size_t dot = fileName.rfind(L'.');
    return dot == std::wstring::npos ? fileName : fileName.substr(0, dot);
}

std::wstring LowerExtensionOf(const std::wstring& path) {
    // The extension comes from the file name alone, so a dot in a folder name does not count. It
    // is lowered, so "DATA.CSV" matches ".csv".
    const std::wstring name = FileNameOf(path);
    const size_t dot = name.rfind(L'.');
    std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    return extension;
}

// A worksheet name may not hold []:*?/\ nor exceed 31 characters.
std::wstring SheetNameFor(const std::wstring& path) {
    std::wstring name = StemOf(FileNameOf(path));
    for (wchar_t& c : name) {
        if (std::wstring_view(L"[]:*?/\\").find(c) != std::wstring_view::npos) c = L'_';
    }
    // Truncation comes after the forbidden characters are replaced, and an empty stem falls back
    // to Sheet1; "a:b.csv" gives the name "a_b".
    if (name.size() > kMaxSheetNameLength) name.resize(kMaxSheetNameLength);
    return name.empty() ? L"Sheet1" : name;
}

bool CodePageForOrigin(int32_t origin, uint32_t& codePage, std::wstring& error) {
    switch (origin) {
        case kOriginMacintosh: codePage = kMacRomanCodePage; return true;
        case kOriginWindows: codePage = GetACP(); return true;
        case kOriginMsDos: codePage = GetOEMCP(); return true;
        default: break;
    }
    // Codes 1200 and 1201 are accepted without the system check, since DecodeText decodes UTF-16
    // itself. Any other positive number must be a code page valid on the system; zero and negative
    // numbers fail.
    const bool unicode = origin == 1200 || origin == 1201;
    if (origin > 0 && (unicode || IsValidCodePage(static_cast<UINT>(origin)))) {
        codePage = static_cast<uint32_t>(origin);
        return true;
    }
    error = L"unknown text origin " + std::to_wstring(origin);
    return false;
}

bool QualifierCharacter(TextQualifier qualifier, wchar_t& character, std::wstring& error) {
    switch (qualifier) {
        case TextQualifier::DoubleQuote: character = L'"'; return true;
        case TextQualifier::SingleQuote: character = L'\''; return true;
        case TextQualifier::None: character = 0; return true;
    }
    error = L"unknown text qualifier " + std::to_wstring(static_cast<int32_t>(qualifier));
    return false;
}

bool DelimitedRulesFor(const TextImportOptions& options, bool isCsv, DelimitedRules& rules,
                       std::wstring& error) {
    if (!QualifierCharacter(options.qualifier, rules.qualifier, error)) return false;
    rules.consecutiveDelimiter = options.consecutiveDelimiter;
    // Delimiters are appended in a fixed order: tab, semicolon, comma, space, then the other
    // character.
    if (options.tab) rules.delimiters += L'\t';
    if (options.semicolon) rules.delimiters += L';';
    if (options.comma) rules.delimiters += L',';
    if (options.space) rules.delimiters += L' ';
    if (options.other != 0) rules.delimiters += options.other;
    // A CSV file with no delimiter chosen falls back to the comma; other files keep the empty set.
    if (rules.delimiters.empty() && isCsv) rules.delimiters = L",";
    return true;
}

bool HasTextColumn(const TextImportOptions& options) {
    return options.layout == TextLayout::FixedWidth &&
           std::any_of(options.columns.begin(), options.columns.end(),
                       [](const FixedWidthColumn& c) { return c.type == ColumnType::Text; });
}

// Fixed-width fields carry the layout's padding; trailing blanks are that
// padding, leading ones may be data and stay.
std::wstring_view WithoutTrailingBlanks(std::wstring_view text) {
    while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
    return text;
}

// What a plain Save of the imported workbook writes.
FileKind KindOfImport(bool isCsv, Encoding encoding) {
    if (isCsv) return FileKind::Csv;
    const bool unicode = encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
    return unicode ? FileKind::UnicodeText : FileKind::Text;
}

bool ParseInto(std::wstring_view text, const TextImportOptions& options, bool isCsv,
               SheetBuilder& builder, std::wstring& error) {
    bool parsed = false;
    if (options.layout == TextLayout::Delimited) {
        DelimitedRules rules;
        if (!DelimitedRulesFor(options, isCsv, rules, error)) return false;
        // The sink returns the builder's verdict, so the first refused field stops the parse.
        parsed = ParseDelimited(text, rules, [&](const ParsedField& f) { return builder.Add(f); });
    } else if (options.layout == TextLayout::FixedWidth) {
        parsed = ParseFixedWidth(text, options.columns, [&](const ParsedField& field) {
            ParsedField trimmed = field;
            trimmed.text = WithoutTrailingBlanks(field.text);
            return builder.Add(trimmed);
        });
    } else {
        error = L"unknown text layout " + std::to_wstring(static_cast<int32_t>(options.layout));
        return false;
    }
    // The builder holds the reason a parse stopped; copying it lets OpenText report it under the
    // file's path.
    if (!parsed) error = builder.Error();
    return parsed;
}

}  // namespace

bool OpenText(const std::wstring& path, const TextImportOptions& options, Workbook& workbook,
              std::wstring& error) {
    uint32_t codePage = 0;
    // The origin is resolved before the file is read, so an unknown origin fails without touching
    // the file.
    if (!CodePageForOrigin(options.origin, codePage, error)) return false;
    auto cannotOpen = [&](const std::wstring& why) {
        error = L"cannot open \"" + path + L"\": " + why;
        return false;
    };

    MemoryBudget budget;
    DecodedText decoded;
    {
        std::string bytes;
        // Errors from ReadFileBytes already name the path, so they are passed on without the
        // cannotOpen prefix.
        if (!ReadFileBytes(path, kMaxTextFileBytes, bytes, error)) return false;
        if (!budget.Charge(bytes.size())) return cannotOpen(budget.WideRefusal());
        if (!DecodeText(bytes, codePage, decoded, error)) return cannotOpen(error);
        // Once decoding is done, the raw bytes are released from the budget and freed at the end
        // of this block; only the decoded text stays charged.
        budget.Release(bytes.size());
    }
    if (!budget.Charge(decoded.text.capacity() * sizeof(wchar_t))) return cannotOpen(budget.WideRefusal());
    // startRow counts from 1, and values below 1 are treated as 1: startRow 3 skips two lines, and
    // 0 skips none.
    const size_t skippedLines = static_cast<size_t>(std::max(options.startRow, 1) - 1);
    const std::wstring_view text = DropLines(decoded.text, skippedLines);

    Workbook result;
    result.path = path;
    // The extension decides CSV handling, both for the default comma delimiter and for the kind
    // that a plain Save writes.
    const bool isCsv = LowerExtensionOf(path) == L".csv";
    result.kind = KindOfImport(isCsv, decoded.encoding);
    uint32_t textFormat = 0;
    // The text cell format is interned only when some fixed-width column is text-typed; otherwise
    // textFormat stays 0.
    if (HasTextColumn(options)) {
        CellFormat asText;
        asText.numberFormat = L"@";
        textFormat = result.InternFormat(asText);
    }
    auto sheet = std::make_unique<Sheet>();
    sheet->name = SheetNameFor(path);
    SheetBuilder builder(*sheet, textFormat, budget);
    if (!ParseInto(text, options, isCsv, builder, error)) return cannotOpen(error);
    result.sheets.push_back(std::move(sheet));
    workbook = std::move(result);
    return true;
}

bool OpenTextFile(const std::wstring& path, Workbook& workbook, std::wstring& error) {
    TextImportOptions options;
    // A .csv file is split at commas only, and any other file at tabs only; every other option
    // keeps its default.
    options.comma = LowerExtensionOf(path) == L".csv";
    options.tab = !options.comma;
    return OpenText(path, options, workbook, error);
}

bool IsTextFileName(const std::wstring& path) {
    const std::wstring extension = LowerExtensionOf(path);
    return extension == L".csv" || extension == L".txt" || extension == L".prn";
}

}  // namespace sheet::text
