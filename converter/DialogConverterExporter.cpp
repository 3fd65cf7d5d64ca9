#include "converter/DialogConverterExporter.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "converter/FileExport.h"
#include "resources/resource.h"
#include "util/FolderChooser.h"

namespace {

constexpr int kFirstPdfVersion = 12;
// The save folder is read up to this many characters.
constexpr std::size_t kSaveFolderCapacity = 1023;

}  // namespace

CDialogConverterExporter::CDialogConverterExporter(CWindow* owner)
    : CDialog(IDD_FILE_EXPORTER, owner), files_(IDC_EXPORTER_FILES), saveFolder_(IDC_EXPORTER_SAVE_FOLDER),
      format_(IDC_EXPORTER_FORMAT), rename_(IDC_EXPORTER_RENAME), overwrite_(IDC_EXPORTER_OVERWRITE) {}

CDialogConverterExporter::~CDialogConverterExporter() = default;

INT_PTR CDialogConverterExporter::OnInitDialog(WPARAM, LPARAM) {
    for (CControl* control : {static_cast<CControl*>(&files_), static_cast<CControl*>(&saveFolder_),
                              static_cast<CControl*>(&format_), static_cast<CControl*>(&rename_),
                              static_cast<CControl*>(&overwrite_)}) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    files_.SetMode(CListViewFile::Mode::Exporter);
    files_.SendMessageW(LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP);
    files_.InitColumns();
    files_.LoadContextMenu(IDR_MENU_EXPORTER_FILES);
    // Rows stay as they are while the worker reports on them by row.
    files_.SetLockTest([this] { return run_.IsRunning(); });
    return 1;
}

INT_PTR CDialogConverterExporter::InitValues(WPARAM wParam, LPARAM lParam) {
    const int version = StoredExcelVersion();
    formats_ = ListedExportFormats(version, version >= kFirstPdfVersion && ExcelFileExportsPdf());
    for (const ExportFormat* format : formats_) format_.AddString(format->Text);
    format_.SetCurSel(0);
    rename_.SetCheck(BST_CHECKED);
    saveFolder_.SendMessageW(EM_LIMITTEXT, kSaveFolderCapacity);
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogConverterExporter::OnCommand(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case IDC_EXPORTER_ADD:
        files_.AddFiles();
        return 1;
    case IDC_EXPORTER_REMOVE:
        files_.DeleteSelected();
        return 1;
    case IDC_EXPORTER_BROWSE: {
        std::wstring folder = saveFolder_.GetWindowTextW();
        if (ChooseFolder(folder)) saveFolder_.SetWindowTextW(folder);
        return 1;
    }
    case IDC_EXPORTER_EXPORT:
        StartExport();
        return 1;
    case IDC_EXPORTER_STOP:
        run_.RequestStop();
        return 1;
    default:
        return RouteOkCancel(wParam);
    }
}

int CDialogConverterExporter::OnOK() { return 1; }

int CDialogConverterExporter::OnCancel() {
    if (!run_.IsRunning()) return EndModal(IDCANCEL);
    run_.RequestStop();
    closeWhenDone_ = true;
    return 1;
}

void CDialogConverterExporter::StartExport() {
    const int chosen = format_.GetCurSel();
    if (chosen < 0 || chosen >= static_cast<int>(formats_.size())) return;
    const ExportFormat format = *formats_[static_cast<std::size_t>(chosen)];
    const SaveConflict conflict =
        overwrite_.GetCheck() == BST_CHECKED ? SaveConflict::Overwrite : SaveConflict::Rename;
    const std::wstring saveFolder = saveFolder_.GetWindowTextW();
    const bool started = run_.Start(GetHandle(), files_, [=](CVexApplication& application, const std::wstring& source) {
        return ExportWorkbookFile(application, source, saveFolder, format, conflict);
    });
    if (started) ShowRunning(true);
}

INT_PTR CDialogConverterExporter::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CConverterRun::kRowMessage) {
        CConverterRun::ShowRowMessage(files_, wParam, lParam);
        return 1;
    }
    if (message == CConverterRun::kDoneMessage) {
        FinishRun();
        return 1;
    }
    return CDialog::OnOtherMessage(message, wParam, lParam);
}

void CDialogConverterExporter::FinishRun() {
    run_.Finish();
    ShowRunning(false);
    if (closeWhenDone_) EndModal(IDCANCEL);
}

void CDialogConverterExporter::ShowRunning(bool running) {
    for (int id : {IDC_EXPORTER_ADD, IDC_EXPORTER_REMOVE, IDC_EXPORTER_EXPORT, IDC_EXPORTER_BROWSE,
                   IDC_EXPORTER_FORMAT, IDC_EXPORTER_SAVE_FOLDER, IDC_EXPORTER_RENAME, IDC_EXPORTER_OVERWRITE})
        ::EnableWindow(GetDlgItem(GetHandle(), id), !running);
    ::EnableWindow(GetDlgItem(GetHandle(), IDC_EXPORTER_STOP), running);
}
