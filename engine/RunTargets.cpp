/*
 * Supplies the workbook that a run's operations open for each file entry, and checks the save
 * folder before a run starts. PrepareWorkFile leaves a non-text source where it is unless results
 * go to the save folder. Otherwise it reuses the copy a stopped run left behind, or picks a target
 * path by the options' conflict rule and then either copies the source or has the application
 * parse the text and save it as a workbook. The path made is recorded as the entry's only target.
 * Every failure comes back as text meant for a person, not as an exception.
 */
#include "engine/RunTargets.h"

#include "automation/CloseIfOpenElsewhere.h"
#include "automation/Dispatch.h"
#include "automation/SaveTarget.h"
#include "automation/VexApplication.h"
#include "automation/VexBook.h"
#include "engine/BatchFile.h"
#include "engine/QuorvelOptions.h"
#include "util/Paths.h"
#include "util/SystemError.h"
#include "util/Text.h"
#include "util/UniqueFileName.h"

#include <windows.h>

#include <memory>

namespace {

// The spreadsheet's file-format code for an Open XML workbook. The options
// store 50 for "Office 2007(.xlsx)", which is the binary format's code, so
// a .xlsx is saved with this one.
constexpr long kOpenXmlWorkbookFormat = 51;

// Ordinal and case-insensitive; a length of -1 means each string runs to its null. The paths are
// not normalized, so two spellings of one file compare as different.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// False both when the path cannot be read (INVALID_FILE_ATTRIBUTES) and when it names a file.
bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The format a text source is saved in, and the extension that goes with it.
long SaveFormatFor(const CQuorvelOptions& options, std::wstring& extension) {
    // Only an explicit kFormatXls keeps the binary format. Every other default, including the
    // value stored for .xlsx, maps to the Open XML code.
    if (options.GetDefaultFormat() == CQuorvelOptions::kFormatXls) {
        extension = L".xls";
        return CQuorvelOptions::kFormatXls;
    }
    extension = L".xlsx";
    return kOpenXmlWorkbookFormat;
}

// Where the new file goes: the save folder or the source's own, under the
// source's name (or stem and the new extension). An existing file is
// replaced under "Overwrite" and kept under "Rename"; the source itself is
// never the result.
bool ChooseTargetPath(const std::wstring& source, const CQuorvelOptions& options, std::wstring_view extension,
                      std::wstring& target, std::wstring& error) {
    std::wstring folder, name;
    SplitPath(source, &folder, &name);
    // Only the folder moves in save-folder mode; the file name still comes from the source.
    if (options.GetFolderSaveFlag() == CQuorvelOptions::kSaveToFolder) folder = options.GetSaveFolder();
    // Non-empty only for text sources. For example, "C:\in\data.csv" with ".xlsx" becomes
    // "data.xlsx" in the chosen folder.
    if (!extension.empty()) {
        SplitExtension(name, &name, nullptr);
        name += extension;
    }
    const std::wstring wanted = JoinPath(folder, name);
    // Under Overwrite, an existing "D:\out\a.xlsx" that is not the source is taken as is, and the
    // copy or SaveAs replaces it. When the wanted path is the source itself, a different free name
    // is sought even under Overwrite, so the source is never written.
    const bool keepExisting = options.GetCreateConflict() == CQuorvelOptions::kRename || SamePath(wanted, source);
    if (!keepExisting || GetFileAttributesW(wanted.c_str()) == INVALID_FILE_ATTRIBUTES) {
        target = wanted;
        return true;
    }
    // Reached only when an existing file must be kept.
    if (MakeUniqueFileName(wanted, target)) return true;
    error = L"No free name for a copy of " + source + L" in " + folder;
    return false;
}

bool CopySource(const std::wstring& source, const std::wstring& target, std::wstring& error) {
    // FALSE lets the copy replace a file that is already there. ChooseTargetPath hands over an
    // existing path only when the rule allows replacing it.
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
        error = L"Can not copy " + source + L" to " + target + L": " + SystemErrorText(GetLastError());
        return false;
    }
    // A read-only source must not make a copy the operations cannot save.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return true;
}

bool ConvertTextSource(CVexApplication& application, const std::wstring& source, const CQuorvelOptions& options,
                       long format, const std::wstring& target, std::wstring& error) {
    CloseIfOpenElsewhere(source);
    // The text is parsed with the options' start row, qualifier and delimiter choices.
    std::unique_ptr<CVexBook> book(application.OpenText(
        source, static_cast<long>(options.GetTextStartRow()), options.GetTextQualifier(), options.GetTextTab(),
        options.GetTextSemicolon(), options.GetTextComma(), options.GetTextSpace(), options.GetTextConsecutive()));
    if (!book) {
        error = L"Can not open the text file " + source + L": " + DescribeLastCallError();
        return false;
    }
    // Replacing is right here because ChooseTargetPath already decided whether an existing file
    // may go.
    if (!book->SaveAs(target, format, kSaveReplacingExisting)) {
        error = L"Can not save " + source + L" as the workbook " + target + L": " + DescribeLastCallError();
        return false;
    }
    return true;
}

}  // namespace

// The extension is compared without its dot, after lowering its case. "Data.CSV" counts; a name
// without an extension does not.
bool IsTextSource(std::wstring_view path) {
    std::wstring extension;
    SplitExtension(path, nullptr, &extension);
    ToLowerInPlace(extension);
    return extension == L"txt" || extension == L"csv" || extension == L"prn";
}

// Always empty when results stay beside their sources, since no folder needs checking then.
std::wstring CheckSaveFolder(const CQuorvelOptions& options) {
    if (options.GetFolderSaveFlag() != CQuorvelOptions::kSaveToFolder) return {};
    const std::wstring& folder = options.GetSaveFolder();
    if (folder.empty()) return L"The options save results to a specific directory, but name none; nothing was run.";
    if (!IsFolder(folder))
        return L"The save folder " + folder + L" does not exist; nothing was run. Choose another in the options.";
    // With 0 as the unique number, GetTempFileNameW creates an empty file. That proves a new file
    // can be made there, and the probe is deleted at once. The buffer meets the call's MAX_PATH
    // size.
    wchar_t probe[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(folder.c_str(), L"qvl", 0, probe))
        return L"The save folder " + folder + L" takes no new file (" + SystemErrorText(GetLastError()) +
               L"); nothing was run.";
    DeleteFileW(probe);
    return {};
}

WorkFile PrepareWorkFile(CVexApplication& application, CBatchFile& file, const CQuorvelOptions& options,
                         bool resuming) {
    WorkFile work;
    const std::wstring& source = file.GetPath();
    const bool text = IsTextSource(source);
    // Here the operations edit the source itself. Fresh stays false, so a resumed status still
    // applies.
    if (!text && options.GetFolderSaveFlag() != CQuorvelOptions::kSaveToFolder) {
        work.Path = source;
        return work;
    }
    // Resuming reuses target 0 only if it still exists and is not the source. The operations
    // finished before the stop are then kept rather than redone on a new copy.
    if (resuming && file.GetTargetCount() > 0) {
        const std::wstring& made = *file.GetTarget(0);
        if (!SamePath(made, source) && GetFileAttributesW(made.c_str()) != INVALID_FILE_ATTRIBUTES) {
            work.Path = made;
            return work;
        }
    }
    std::wstring extension;
    const long format = text ? SaveFormatFor(options, extension) : 0;
    std::wstring target;
    // On any failure Path stays empty, Error says why, and the entry's targets are left untouched.
    if (!ChooseTargetPath(source, options, extension, target, work.Error)) return work;
    const bool made = text ? ConvertTextSource(application, source, options, format, target, work.Error)
                           : CopySource(source, target, work.Error);
    if (!made) return work;
    // Clearing first makes the new file target 0, the one a later resume looks for.
    file.ClearTargets();
    file.AddTarget(target);
    work.Path = target;
    work.Fresh = true;
    return work;
}
