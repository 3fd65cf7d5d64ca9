#include "converter/DialogConverterImporter.h"

#include "automation/ExcelIdentity.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "util/FolderChooser.h"
#include "util/Paths.h"

#include <commctrl.h>

#include <iterator>

namespace {

// The save folder and the widths are read up to this many characters.
constexpr std::size_t kSaveFolderCapacity = 1023;
constexpr std::size_t kWidthsCapacity = 255;
constexpr int kTipWidth = 380;

// The Text Qualifier list, in order; the last entry's text is a resource.
constexpr xl::TextQualifier kQualifiers[] = {xl::kTextQualifierDoubleQuote, xl::kTextQualifierSingleQuote,
                                             xl::kTextQualifierNone};

bool IsChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

}  // namespace

CDialogConverterImporter::CDialogConverterImporter(CWindow* owner)
    : CDialog(IDD_FILE_IMPORTER, owner), files_(IDC_IMPORTER_FILES), saveFolder_(IDC_IMPORTER_SAVE_FOLDER),
      format_(IDC_IMPORTER_FORMAT), rename_(IDC_IMPORTER_RENAME), overwrite_(IDC_IMPORTER_OVERWRITE),
      fixedWidth_(IDC_IMPORTER_FIXED_WIDTH), delimiter_(IDC_IMPORTER_DELIMITER), widths_(IDC_IMPORTER_WIDTHS),
      tab_(IDC_IMPORTER_TAB), semicolon_(IDC_IMPORTER_SEMICOLON), comma_(IDC_IMPORTER_COMMA),
      space_(IDC_IMPORTER_SPACE), qualifier_(IDC_IMPORTER_QUALIFIER) {}

CDialogConverterImporter::~CDialogConverterImporter() = default;

INT_PTR CDialogConverterImporter::OnInitDialog(WPARAM, LPARAM) {
    CControl* controls[] = {&files_, &saveFolder_, &format_, &rename_, &overwrite_, &fixedWidth_, &delimiter_,
                            &widths_, &tab_,   &semicolon_,  &comma_,  &space_,     &qualifier_};
    for (CControl* control : controls) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    files_.SetMode(CListViewFile::Mode::Importer);
    files_.SendMessageW(LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP);
    files_.InitColumns();
    files_.LoadContextMenu(IDR_MENU_IMPORTER_FILES);
    // Rows stay as they are while the worker reports on them by row.
    files_.SetLockTest([this] { return run_.IsRunning(); });
    CreateWidthsTip();
    return 1;
}

INT_PTR CDialogConverterImporter::InitValues(WPARAM wParam, LPARAM lParam) {
    formats_ = ListedImportFormats(StoredExcelVersion());
    for (const ImportFormat& format : formats_) format_.AddString(format.Text);
    format_.SetCurSel(0);
    rename_.SetCheck(BST_CHECKED);
    delimiter_.SetCheck(BST_CHECKED);
    tab_.SetCheck(BST_CHECKED);
    space_.SetCheck(BST_CHECKED);
    qualifier_.AddString(L"\"");
    qualifier_.AddString(L"'");
    qualifier_.AddResourceString(IDS_QUALIFIER_NONE);
    qualifier_.SetCurSel(0);
    saveFolder_.SendMessageW(EM_LIMITTEXT, kSaveFolderCapacity);
    widths_.SendMessageW(EM_LIMITTEXT, kWidthsCapacity);
    EnableControls();
    return CDialog::InitValues(wParam, lParam);
}

// A balloon tip over the widths that explains how they are written. It
// belongs to the dialog and goes with it.
void CDialogConverterImporter::CreateWidthsTip() {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetHandle(), nullptr,
                               GetInstance(), nullptr);
    if (!tip) return;
    std::wstring text = LoadResourceString(IDS_TIP_FIXED_WIDTHS);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetHandle();
    tool.uId = reinterpret_cast<UINT_PTR>(widths_.GetHandle());
    tool.lpszText = text.data();
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
    ::SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
}

INT_PTR CDialogConverterImporter::OnCommand(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case IDC_IMPORTER_ADD:
        files_.AddFiles();
        return 1;
    case IDC_IMPORTER_REMOVE:
        files_.DeleteSelected();
        return 1;
    case IDC_IMPORTER_BROWSE: {
        std::wstring folder = saveFolder_.GetWindowTextW();
        if (ChooseFolder(folder)) saveFolder_.SetWindowTextW(folder);
        return 1;
    }
    case IDC_IMPORTER_FIXED_WIDTH:
    case IDC_IMPORTER_DELIMITER:
        EnableControls();
        return 1;
    case IDC_IMPORTER_IMPORT:
        StartImport();
        return 1;
    case IDC_IMPORTER_STOP:
        run_.RequestStop();
        return 1;
    default:
        return RouteOkCancel(wParam);
    }
}

int CDialogConverterImporter::OnOK() { return 1; }

int CDialogConverterImporter::OnCancel() {
    if (!run_.IsRunning()) return EndModal(IDCANCEL);
    run_.RequestStop();
    closeWhenDone_ = true;
    return 1;
}

bool CDialogConverterImporter::ReadSettings(ImportSettings& settings) {
    settings.SaveFolder = NormalizeSaveFolder(saveFolder_.GetWindowTextW());
    if (!settings.SaveFolder.empty() && !FolderExists(settings.SaveFolder)) {
        MessageBoxW(GetHandle(), LoadResourceString(IDS_SAVE_FOLDER_MISSING).c_str(),
                    LoadResourceString(IDS_INPUT_ERROR_CAPTION).c_str(), MB_ICONWARNING);
        return false;
    }
    const int format = format_.GetCurSel();
    if (format < 0 || format >= static_cast<int>(formats_.size())) return false;
    settings.Format = formats_[static_cast<std::size_t>(format)];
    settings.Conflict = IsChecked(overwrite_) ? SaveConflict::Overwrite : SaveConflict::Rename;
    settings.Layout = IsChecked(fixedWidth_) ? TextLayout::FixedWidth : TextLayout::Delimited;
    settings.Widths = widths_.GetWindowTextW();
    settings.Tab = IsChecked(tab_);
    settings.Semicolon = IsChecked(semicolon_);
    settings.Comma = IsChecked(comma_);
    settings.Space = IsChecked(space_);
    const int qualifier = qualifier_.GetCurSel();
    settings.Qualifier = qualifier >= 0 && qualifier < static_cast<int>(std::size(kQualifiers))
                             ? kQualifiers[qualifier]
                             : xl::kTextQualifierDoubleQuote;
    return true;
}

void CDialogConverterImporter::StartImport() {
    ImportSettings settings;
    if (!ReadSettings(settings)) return;
    const bool started =
        run_.Start(GetHandle(), files_, [settings](CVexApplication& application, const std::wstring& source) {
            return ImportFile(application, source, settings);
        });
    if (started) EnableControls();
}

INT_PTR CDialogConverterImporter::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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

void CDialogConverterImporter::FinishRun() {
    run_.Finish();
    EnableControls();
    if (closeWhenDone_) EndModal(IDCANCEL);
}

void CDialogConverterImporter::EnableControls() {
    const bool idle = !run_.IsRunning();
    const bool fixed = IsChecked(fixedWidth_);
    auto enable = [this](int id, bool enabled) { ::EnableWindow(GetDlgItem(GetHandle(), id), enabled); };
    for (int id : {IDC_IMPORTER_ADD, IDC_IMPORTER_REMOVE, IDC_IMPORTER_IMPORT, IDC_IMPORTER_BROWSE,
                   IDC_IMPORTER_FORMAT, IDC_IMPORTER_SAVE_FOLDER, IDC_IMPORTER_RENAME, IDC_IMPORTER_OVERWRITE,
                   IDC_IMPORTER_FIXED_WIDTH, IDC_IMPORTER_DELIMITER})
        enable(id, idle);
    enable(IDC_IMPORTER_WIDTHS, idle && fixed);
    for (int id : {IDC_IMPORTER_TAB, IDC_IMPORTER_SEMICOLON, IDC_IMPORTER_COMMA, IDC_IMPORTER_SPACE,
                   IDC_IMPORTER_QUALIFIER})
        enable(id, idle && !fixed);
    enable(IDC_IMPORTER_STOP, !idle);
}
