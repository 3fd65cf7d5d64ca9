#include "converter/DialogConverterExporter.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "automation/VexApplication.h"
#include "engine/StatusWords.h"
#include "resources/resource.h"
#include "util/FolderChooser.h"

#include <cwchar>
#include <memory>

namespace {

// Worker to dialog: wParam the row; lParam an ConverterResult the dialog takes
// over, or null when the row's file is being processed.
constexpr UINT kRowMessage = WM_APP + 40;
// Worker to dialog: the run has ended.
constexpr UINT kDoneMessage = WM_APP + 41;

constexpr int kFirstPdfVersion = 12;
// The status of the row whose file is being exported.
constexpr wchar_t kProcessingStatus[] = L"Processing";
// The list's Target File column.
constexpr int kTargetColumn = 3;
// The save folder is read up to this many characters.
constexpr std::size_t kSaveFolderCapacity = 1023;

// Rows whose status begins with one of these are not exported again.
bool IsFinished(const std::wstring& status) {
    for (const wchar_t* word : {StatusWords::kFail, StatusWords::kCompleted})
        if (_wcsnicmp(status.c_str(), word, std::wcslen(word)) == 0) return true;
    return false;
}

}  // namespace

CDialogConverterExporter::CDialogConverterExporter(CWindow* owner)
    : CDialog(IDD_FILE_EXPORTER, owner), files_(IDC_EXPORTER_FILES), saveFolder_(IDC_EXPORTER_SAVE_FOLDER),
      format_(IDC_EXPORTER_FORMAT), rename_(IDC_EXPORTER_RENAME), overwrite_(IDC_EXPORTER_OVERWRITE) {}

CDialogConverterExporter::~CDialogConverterExporter() {
    stopRequested_ = true;
    if (worker_.joinable()) worker_.join();
}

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
        stopRequested_ = true;
        return 1;
    default:
        return RouteOkCancel(wParam);
    }
}

int CDialogConverterExporter::OnOK() { return 1; }

int CDialogConverterExporter::OnCancel() {
    if (!worker_.joinable()) return EndModal(IDCANCEL);
    stopRequested_ = true;
    closeWhenDone_ = true;
    return 1;
}

void CDialogConverterExporter::StartExport() {
    if (worker_.joinable()) return;
    const int chosen = format_.GetCurSel();
    if (chosen < 0 || chosen >= static_cast<int>(formats_.size())) return;

    std::vector<Job> jobs;
    for (std::size_t i = 0; i < files_.GetFileCount(); ++i) {
        CBatchFile& file = *files_.GetFile(i);
        file.ClearTargets();
        files_.SetItemText(static_cast<int>(i), kTargetColumn, L"");
        if (!IsFinished(file.GetStatus())) jobs.push_back({static_cast<int>(i), file.GetPath()});
    }
    if (jobs.empty()) return;

    const SaveConflict conflict =
        overwrite_.GetCheck() == BST_CHECKED ? SaveConflict::Overwrite : SaveConflict::Rename;
    stopRequested_ = false;
    ShowRunning(true);
    worker_ = std::thread(&CDialogConverterExporter::RunJobs, this, std::move(jobs), saveFolder_.GetWindowTextW(),
                          *formats_[static_cast<std::size_t>(chosen)], conflict);
}

// On the worker thread: one spreadsheet application for the whole run, made
// and quit here because it belongs to the thread that starts it.
void CDialogConverterExporter::RunJobs(std::vector<Job> jobs, std::wstring saveFolder, ExportFormat format,
                                       SaveConflict conflict) {
    HWND dialog = GetHandle();
    {
        CVexApplication application;
        application.Visible(false);
        for (const Job& job : jobs) {
            if (stopRequested_) break;
            PostMessageW(dialog, kRowMessage, static_cast<WPARAM>(job.row), 0);
            auto result = std::make_unique<ConverterResult>();
            if (application.IsValid())
                *result = ExportWorkbookFile(application, job.source, saveFolder, format, conflict);
            else
                result->ErrorText = L"The spreadsheet application could not be started\n";
            // The dialog takes the result over once the message is posted.
            if (PostMessageW(dialog, kRowMessage, static_cast<WPARAM>(job.row),
                             reinterpret_cast<LPARAM>(result.get())))
                result.release();
        }
        if (application.IsValid()) application.Quit();
    }
    PostMessageW(dialog, kDoneMessage, 0, 0);
}

INT_PTR CDialogConverterExporter::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRowMessage) {
        std::unique_ptr<const ConverterResult> result(reinterpret_cast<const ConverterResult*>(lParam));
        ApplyRowUpdate(static_cast<int>(wParam), result.get());
        return 1;
    }
    if (message == kDoneMessage) {
        FinishRun();
        return 1;
    }
    return CDialog::OnOtherMessage(message, wParam, lParam);
}

void CDialogConverterExporter::ApplyRowUpdate(int row, const ConverterResult* result) {
    CBatchFile* file = files_.GetFile(static_cast<std::size_t>(row));
    if (!file) return;
    if (!result) {
        file->SetStatus(kProcessingStatus);
    } else {
        for (const std::wstring& target : result->Targets) file->AddTarget(target);
        file->AppendNote(result->ErrorText);
        file->SetStatus(result->Completed ? StatusWords::kCompleted : StatusWords::kFail);
        files_.SetItemText(row, kTargetColumn, result->FileListText);
    }
    files_.RefreshStatus(row);
}

void CDialogConverterExporter::FinishRun() {
    if (worker_.joinable()) worker_.join();
    ShowRunning(false);
    if (closeWhenDone_) EndModal(IDCANCEL);
}

void CDialogConverterExporter::ShowRunning(bool running) {
    for (int id : {IDC_EXPORTER_ADD, IDC_EXPORTER_REMOVE, IDC_EXPORTER_EXPORT, IDC_EXPORTER_BROWSE,
                   IDC_EXPORTER_FORMAT, IDC_EXPORTER_SAVE_FOLDER, IDC_EXPORTER_RENAME, IDC_EXPORTER_OVERWRITE})
        ::EnableWindow(GetDlgItem(GetHandle(), id), !running);
    ::EnableWindow(GetDlgItem(GetHandle(), IDC_EXPORTER_STOP), running);
}
