/*
 * Imports one source file into a saved workbook. ImportFile first works out the target stem, so a
 * save folder that does not exist fails before anything is opened. OpenSource then picks how to
 * open the file from its extension and the settings. ResolveTarget applies the conflict rule to
 * the stem plus the format's extension, and the opened book is saved there. Each failure adds its
 * reason to the returned result and stops the import. The book wrapper closes the workbook unsaved
 * on every path.
 */
#include "converter/FileImport.h"

#include "automation/Dispatch.h"
#include "automation/SaveTarget.h"
#include "automation/Variant.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "converter/FixedWidthLayout.h"
#include "util/Paths.h"
#include "util/Text.h"

#include <memory>

namespace {

enum class SourceKind { Text, Csv, Workbook };

// By the file name's extension: the text after its last ".", blanks
// removed, in any letter case.
SourceKind KindOf(const std::wstring& fileName) {
    std::wstring extension;
    SplitExtension(fileName, nullptr, &extension);
    ToLowerInPlace(TrimChars(extension));
    if (extension == L"txt" || extension == L"prn") return SourceKind::Text;
    if (extension == L"csv") return SourceKind::Csv;
    return SourceKind::Workbook;
}

// Opens the source as its kind and the settings say; null, with the reason
// in the result, when it cannot be opened.
CVexBook* OpenSource(CVexApplication& application, const std::wstring& source, const ImportSettings& settings,
                     ConverterResult& result) {
    std::wstring fileName;
    SplitPath(source, nullptr, &fileName);
    CVexBook* book = nullptr;
    switch (KindOf(fileName)) {
    case SourceKind::Workbook:
        book = application.Open(source);
        break;
    case SourceKind::Csv:
        // No delimiter chosen: the spreadsheet splits a .csv file its own way.
        book = application.OpenText(source, 1, xl::kTextQualifierDoubleQuote, false, false, false, false);
        break;
    case SourceKind::Text:
        // Delimited text uses the chosen qualifier and the four delimiter choices; a fixed-width
        // layout goes on below the break.
        if (settings.Layout == TextLayout::Delimited) {
            book = application.OpenText(source, 1, settings.Qualifier, settings.Tab, settings.Semicolon,
                                        settings.Comma, settings.Space);
            break;
        }
        const std::vector<FixedWidthColumn> columns = ParseFixedWidths(settings.Widths);
        // ParseFixedWidths gives nothing for a layout with no width or one whose widths add up
        // past INT_MAX, so both cases end here before the spreadsheet is asked.
        if (columns.empty()) {
            result.AddError(L"The fixed width layout [" + settings.Widths + L"] gives no column widths for [" +
                            source + L"]");
            return nullptr;
        }
        CVariant fieldInfo;
        if (!MakeFieldInfo(columns, fieldInfo)) {
            result.AddError(L"No memory is left for the column layout of [" + source + L"]");
            return nullptr;
        }
        book = application.OpenText(source, fieldInfo);
        break;
    }
    // This covers every branch whose open call returned null; the fixed-width errors above have
    // already returned with their own line.
    if (!book) result.AddError(L"Can not open [" + source + L"]: " + DescribeLastCallError());
    return book;
}

}  // namespace

ConverterResult ImportFile(CVexApplication& application, const std::wstring& source, const ImportSettings& settings) {
    ConverterResult result;
    TargetStem stem;
    // The stem is resolved before opening so that a bad save folder costs no open of the source.
    if (!ResolveTargetStem(source, settings.SaveFolder, stem, result)) return result;

    // The wrapper closes the workbook unsaved when it goes.
    ClearLastDispatchFailure();
    std::unique_ptr<CVexBook> book(OpenSource(application, source, settings, result));
    if (!book) return result;

    // For example, stem "C:\out\data" with format ".xlsx" asks for "C:\out\data.xlsx". An empty
    // answer means ResolveTarget refused it and has already put the reason in the result.
    const std::wstring target =
        ResolveTarget(stem.StemPath + settings.Format.Extension, settings.Conflict, source, result);
    if (target.empty()) return result;
    // The target is listed before the save, so a failed save still shows in Targets.
    result.Targets.push_back(target);
    // Replacing is asked for because the conflict has already been settled by ResolveTarget.
    if (!book->SaveAs(target, settings.Format.Code, kSaveReplacingExisting)) {
        result.AddError(L"Can not save [" + source + L"] as [" + target + L"]: " + DescribeLastCallError());
        return result;
    }
    result.FileListText = target;
    result.Completed = true;
    return result;
}
