/*
 * Fills the format list for the stored spreadsheet version and, when a run starts, turns the
 * chosen format, Rename or Overwrite and the save folder into the work each file gets from
 * ExportWorkbookFile on the worker thread.
 */
#include "converter/DialogConverterExporter.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "converter/FileExport.h"
#include "resources/resource.h"

namespace {

constexpr int kFirstPdfVersion = 12;

constexpr CDialogConverterTool::Layout kLayout = {
    .Template = IDD_FILE_EXPORTER,
    .ListMode = CListViewFile::Mode::Exporter,
    .ContextMenu = IDR_MENU_EXPORTER_FILES,
    .Files = IDC_EXPORTER_FILES,
    .Add = IDC_EXPORTER_ADD,
    .Remove = IDC_EXPORTER_REMOVE,
    .Run = IDC_EXPORTER_EXPORT,
    .Stop = IDC_EXPORTER_STOP,
    .SaveFolder = IDC_EXPORTER_SAVE_FOLDER,
    .Browse = IDC_EXPORTER_BROWSE,
    .Format = IDC_EXPORTER_FORMAT,
    .Rename = IDC_EXPORTER_RENAME,
    .Overwrite = IDC_EXPORTER_OVERWRITE,
};

}  // namespace

CDialogConverterExporter::CDialogConverterExporter(CWindow* owner) : CDialogConverterTool(kLayout, owner) {}

INT_PTR CDialogConverterExporter::InitValues(WPARAM wParam, LPARAM lParam) {
    const int version = StoredExcelVersion();
    // The PDF entry needs a version of at least 12 and ExcelFileExportsPdf; below 12 the && skips
    // that call, and the version 11 list has no PDF entry anyway.
    formats_ = ListedExportFormats(version, version >= kFirstPdfVersion && ExcelFileExportsPdf());
    // Entry i of the combo box is formats_[i], which PrepareRun relies on.
    for (const ExportFormat* format : formats_) format_.AddString(format->Text);
    return CDialogConverterTool::InitValues(wParam, lParam);
}

bool CDialogConverterExporter::PrepareRun(CConverterRun::FileWork& work) {
    const int chosen = format_.GetCurSel();
    // With no format chosen (-1) no run starts.
    if (chosen < 0 || chosen >= static_cast<int>(formats_.size())) return false;
    // The lambda below captures copies of the format, the conflict and the folder, so the worker
    // reads none of the controls.
    const ExportFormat format = *formats_[static_cast<std::size_t>(chosen)];
    const SaveConflict conflict = ChosenConflict();
    const std::wstring saveFolder = saveFolder_.GetWindowTextW();
    work = [=](CVexApplication& application, const std::wstring& source) {
        return ExportWorkbookFile(application, source, saveFolder, format, conflict);
    };
    return true;
}
