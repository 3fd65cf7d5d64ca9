/*
 * Saves each workbook, or each of its worksheets, in another file format beside the workbook. The
 * new files are named after the workbook's stem, with "_" and the sheet name added per worksheet.
 * Execute finds the extension for the output format and builds the stem path from the workbook's
 * full name. It then saves the whole workbook only when the operation applies to it and the format
 * holds a whole workbook; otherwise it saves one file per worksheet. FileConflict decides whether
 * an existing file is skipped, replaced or avoided by a free name from ResolveTarget.
 */
#include "operations/BatchOperationConvert.h"

#include "automation/Dispatch.h"
#include "automation/SaveTarget.h"
#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "engine/ProjectText.h"
#include "operations/OutputFormats.h"
#include "util/Paths.h"
#include "util/Text.h"
#include "util/UniqueFileName.h"

#include <vector>

namespace {

constexpr std::string_view kOutputFormatKey = "OutputFormat:";
constexpr std::string_view kFileConflictKey = "FileConflict:";

// Skip saves only where nothing is; the save itself refuses a file that
// appeared in the meantime. The other rules replace what is there.
int OverwriteModeFor(FileConflict conflict) {
    // Rename also replaces, but only after ResolveTarget has already picked a name that is free.
    return conflict == FileConflict::Skip ? kSaveKeepingExisting : kSaveReplacingExisting;
}

}  // namespace

bool BatchOperationConvert::Execute(CVexBook& workbook) {
    BatchOperation::Execute(workbook);
    // Null for any format code without an extension, so no file is attempted.
    const wchar_t* extension = OutputExtension(outputFormat_);
    if (!extension) {
        ReportError(L"Output format %d is not a format this operation can save in\n", outputFormat_);
        return false;
    }
    // The full name is the folder, "\" and the name: one call for both.
    std::wstring fullName, folder, name, stem;
    if (!workbook.GetFullName(fullName)) {
        ReportError(L"Can not read the workbook's folder and name\n");
        return false;
    }
    // For example, "C:\data\sales.xlsx" gives folder "C:\data", stem "sales" and stem path
    // "C:\data\sales". An extension such as ".csv" then yields "C:\data\sales.csv" for the
    // workbook, or "C:\data\sales_Jan.csv" for sheet Jan.
    SplitPath(fullName, &folder, &name);
    SplitExtension(name, &stem, nullptr);
    const std::wstring stemPath = JoinPath(folder, stem);

    // A whole-workbook format applied to a named worksheet still goes per sheet, as does a
    // per-sheet format applied to the workbook.
    if (GetApplyToObject() == kApplyToWorkbook && SavesWholeWorkbook(outputFormat_))
        return SaveWorkbook(workbook, stemPath, extension);
    return SaveWorksheets(workbook, stemPath, extension);
}

bool BatchOperationConvert::SaveWorkbook(CVexBook& workbook, const std::wstring& stemPath,
                                         const wchar_t* extension) {
    const std::wstring wanted = stemPath + extension;
    // Under Skip, an existing file counts as success without saving.
    if (fileConflict_ == FileConflict::Skip && FileExists(wanted)) return true;
    const std::wstring target = ResolveTarget(wanted);
    // ResolveTarget has already reported why.
    if (target.empty()) return false;
    if (!workbook.SaveAs(target, outputFormat_, OverwriteModeFor(fileConflict_))) {
        ReportError(L"Can not save workbook as [%s] in format %d: %s\n", target.c_str(), outputFormat_,
                    DescribeLastCallError().c_str());
        return false;
    }
    return true;
}

bool BatchOperationConvert::SaveWorksheets(CVexBook& workbook, const std::wstring& stemPath,
                                           const wchar_t* extension) {
    std::vector<CVexSheet*> sheets;
    GetTargetSheets(workbook, sheets);
    if (sheets.empty()) {
        if (GetApplyToObject() == kApplyToWorksheet)
            ReportError(L"No worksheet named [%s] to convert\n", GetSheetName().c_str());
        else
            ReportError(L"No worksheet with content to convert\n");
        return false;
    }
    // The workbook's listing holds filled worksheets only; a sheet named in
    // the operation is asked here.
    const bool checkFilled = GetApplyToObject() != kApplyToWorkbook;
    bool allSaved = true;
    for (CVexSheet* sheet : sheets) {
        // An empty sheet is passed over silently and does not count as a failure.
        if (checkFilled && sheet->IsEmpty()) continue;
        std::wstring sheetName;
        if (!sheet->GetName(sheetName)) {
            ReportError(L"Can not read the name of a worksheet to convert\n");
            allSaved = false;
            continue;
        }
        const std::wstring wanted = stemPath + L"_" + sheetName + extension;
        if (fileConflict_ == FileConflict::Skip && FileExists(wanted)) continue;
        const std::wstring target = ResolveTarget(wanted);
        // A Rename that runs out of names ends the loop, so the sheets after it are not tried.
        if (target.empty()) return false;  // sheets saved so far stay saved
        if (!sheet->SaveAs(target, outputFormat_, OverwriteModeFor(fileConflict_))) {
            ReportError(L"Can not save worksheet [%s] as [%s] in format %d: %s\n", sheetName.c_str(), target.c_str(),
                        outputFormat_, DescribeLastCallError().c_str());
            // One failed sheet does not stop the others; the result just becomes false.
            allSaved = false;
        }
    }
    return allSaved;
}

// Skip and Overwrite use the wanted path unchanged; only Rename looks for a free name.
std::wstring BatchOperationConvert::ResolveTarget(const std::wstring& wanted) {
    if (fileConflict_ != FileConflict::Rename) return wanted;
    std::wstring unique;
    if (!MakeUniqueFileName(wanted, unique)) {
        ReportError(L"No free numbered name is left for [%s]\n", wanted.c_str());
        return {};
    }
    return unique;
}

void BatchOperationConvert::ParseField(std::string_view line) {
    // The output format is held in the operation flag, and WriteFields writes it back from there.
    if (auto value = ValueAfterKey(line, kOutputFormatKey))
        SetOperationFlag(TextToInt(*value));
    else if (auto value = ValueAfterKey(line, kFileConflictKey))
        fileConflict_ = static_cast<FileConflict>(TextToInt(*value));
}

void BatchOperationConvert::WriteFields(std::ostream& out) const {
    WriteKeyLine(out, kOutputFormatKey, GetOperationFlag());
    WriteKeyLine(out, kFileConflictKey, static_cast<int>(fileConflict_));
}
