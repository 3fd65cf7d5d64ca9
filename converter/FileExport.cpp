#include "converter/FileExport.h"

#include "automation/Dispatch.h"
#include "automation/SaveTarget.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "util/Paths.h"
#include "util/Text.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

// Numbered folders tried after the plain one under Rename; a stem path under
// which no folder can be made at all ends there instead of trying forever.
constexpr int kMaxFolderNumber = 999;

// Makes the folder for the worksheet files; empty when none could be made.
// Overwrite takes an existing folder (not a file of its name); Rename makes
// a new one, numbered when the plain name is taken.
std::wstring MakeSheetFolder(const std::wstring& stemPath, SaveConflict conflict, ConverterResult& result) {
    if (CreateDirectoryW(stemPath.c_str(), nullptr)) return stemPath;
    DWORD error = GetLastError();
    // A file of that name is no folder to write into.
    if (error == ERROR_ALREADY_EXISTS && conflict == SaveConflict::Overwrite && FolderExists(stemPath))
        return stemPath;
    // Under Rename only a taken name is worth another number; a missing
    // parent or a refused folder fails the same way for every number.
    for (int number = 1; error == ERROR_ALREADY_EXISTS && conflict == SaveConflict::Rename &&
                         number <= kMaxFolderNumber;
         ++number) {
        wchar_t suffix[8];
        std::swprintf(suffix, std::size(suffix), L"_%03d", number);
        const std::wstring numbered = stemPath + suffix;
        if (CreateDirectoryW(numbered.c_str(), nullptr)) return numbered;
        error = GetLastError();
    }
    result.AddError(L"Can not create the folder [" + stemPath + L"] (system error " + std::to_wstring(error) + L")");
    return {};
}

void ExportSheets(CVexBook& book, const std::wstring& source, const TargetStem& stem, const ExportFormat& format,
                  SaveConflict conflict, ConverterResult& result) {
    std::vector<CVexSheet*> sheets;
    if (!book.GetWorksheets(sheets, false)) {
        result.AddError(L"Can not list the worksheets of [" + source + L"]");
        return;
    }
    const std::wstring folder = MakeSheetFolder(stem.StemPath, conflict, result);
    if (folder.empty()) return;
    bool allSaved = true;
    for (CVexSheet* sheet : sheets) {
        std::wstring name;
        if (!sheet->GetName(name)) {
            result.AddError(L"Can not read the name of a worksheet of [" + source + L"]");
            allSaved = false;
            continue;
        }
        const std::wstring target =
            ResolveTarget(JoinPath(folder, stem.Stem + L"_" + name + format.Extension), conflict, source, result);
        if (target.empty()) {
            allSaved = false;
            continue;
        }
        result.Targets.push_back(target);
        if (!sheet->SaveAs(target, format.Code, kSaveReplacingExisting)) {
            result.AddError(L"Can not save worksheet [" + name + L"] as [" + target + L"]: " + DescribeLastCallError());
            allSaved = false;
            continue;
        }
        result.FileListText += target + L"; ";
    }
    result.Completed = allSaved;
}

}  // namespace

ConverterResult ExportWorkbookFile(CVexApplication& application, const std::wstring& source,
                                   const std::wstring& saveFolder, const ExportFormat& format, SaveConflict conflict) {
    ConverterResult result;
    TargetStem stem;
    if (!ResolveTargetStem(source, saveFolder, stem, result)) return result;

    // The wrapper closes the workbook unsaved when it goes.
    ClearLastDispatchFailure();
    std::unique_ptr<CVexBook> book(application.Open(source));
    if (!book) {
        result.AddError(L"Can not open [" + source + L"]: " + DescribeLastCallError());
        return result;
    }

    if (format.Scope == ExportScope::Sheets) {
        ExportSheets(*book, source, stem, format, conflict, result);
        return result;
    }
    const std::wstring target = ResolveTarget(stem.StemPath + format.Extension, conflict, source, result);
    if (target.empty()) return result;
    result.Targets.push_back(target);
    const bool saved = format.Scope == ExportScope::Document
                           ? book->ExportAsFixedFormat(format.Code, target)
                           : book->SaveAs(target, format.Code, kSaveReplacingExisting);
    if (!saved) {
        result.AddError(L"Can not save [" + source + L"] as [" + target + L"]: " + DescribeLastCallError());
        return result;
    }
    result.FileListText = target;
    result.Completed = true;
    return result;
}
