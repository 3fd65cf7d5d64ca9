/*
 * Adds the text-file options to the shared tool. ReadSettings reads every control into one
 * ImportSettings and checks that the save folder exists. PrepareRun captures a copy of those
 * settings in the work, so the worker thread reads no controls. Choosing Fixed width or Delimited
 * calls EnableControls again, which keeps either the widths box or the delimiter boxes and
 * qualifier usable, and only while no run is on.
 */
#include "converter/DialogConverterImporter.h"

#include "automation/ExcelIdentity.h"
#include "resources/resource.h"
#include "ui/framework/BalloonTip.h"
#include "ui/framework/ResourceModule.h"
#include "util/Paths.h"

#include <iterator>

namespace {

constexpr CDialogConverterTool::Layout kLayout = {
    .Template = IDD_FILE_IMPORTER,
    .ListMode = CListViewFile::Mode::Importer,
    .ContextMenu = IDR_MENU_IMPORTER_FILES,
    .Files = IDC_IMPORTER_FILES,
    .Add = IDC_IMPORTER_ADD,
    .Remove = IDC_IMPORTER_REMOVE,
    .Run = IDC_IMPORTER_IMPORT,
    .Stop = IDC_IMPORTER_STOP,
    .SaveFolder = IDC_IMPORTER_SAVE_FOLDER,
    .Browse = IDC_IMPORTER_BROWSE,
    .Format = IDC_IMPORTER_FORMAT,
    .Rename = IDC_IMPORTER_RENAME,
    .Overwrite = IDC_IMPORTER_OVERWRITE,
};

// The widths are read up to this many characters.
constexpr std::size_t kWidthsCapacity = 255;
constexpr int kTipWidth = 380;

// The Text Qualifier list, in order; the last entry's text is a resource.
constexpr xl::TextQualifier kQualifiers[] = {xl::kTextQualifierDoubleQuote, xl::kTextQualifierSingleQuote,
                                             xl::kTextQualifierNone};

bool IsChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

}  // namespace

// Each control is bound to its identifier here; OnInitDialog attaches them to the dialog.
CDialogConverterImporter::CDialogConverterImporter(CWindow* owner)
    : CDialogConverterTool(kLayout, owner), fixedWidth_(IDC_IMPORTER_FIXED_WIDTH), delimiter_(IDC_IMPORTER_DELIMITER),
      widths_(IDC_IMPORTER_WIDTHS), tab_(IDC_IMPORTER_TAB), semicolon_(IDC_IMPORTER_SEMICOLON),
      comma_(IDC_IMPORTER_COMMA), space_(IDC_IMPORTER_SPACE), qualifier_(IDC_IMPORTER_QUALIFIER) {}

INT_PTR CDialogConverterImporter::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    // The base goes first, so the shared controls are attached and the list is prepared before
    // this tool's own controls.
    CDialogConverterTool::OnInitDialog(wParam, lParam);
    // Ties this tool's own controls to the dialog, as the base does for the shared ones.
    Attach({&fixedWidth_, &delimiter_, &widths_, &tab_, &semicolon_, &comma_, &space_, &qualifier_});
    // It explains how the widths are written.
    CreateBalloonTip(GetHandle(), widths_.GetHandle(), LoadResourceString(IDS_TIP_FIXED_WIDTHS), kTipWidth);
    return 1;
}

INT_PTR CDialogConverterImporter::InitValues(WPARAM wParam, LPARAM lParam) {
    // The formats go in before the base InitValues, which selects entry 0.
    formats_ = ListedImportFormats(StoredExcelVersion());
    for (const ImportFormat& format : formats_) format_.AddString(format.Text);
    // The defaults are Delimited, with Tab and Space ticked.
    delimiter_.SetCheck(BST_CHECKED);
    tab_.SetCheck(BST_CHECKED);
    space_.SetCheck(BST_CHECKED);
    // These three strings must stay in kQualifiers order: index 0 is the double quote, 1 the
    // single quote, 2 none.
    qualifier_.AddString(L"\"");
    qualifier_.AddString(L"'");
    qualifier_.AddResourceString(IDS_QUALIFIER_NONE);
    qualifier_.SetCurSel(0);
    // Limits the widths box to kWidthsCapacity (255) characters.
    widths_.SendMessageW(EM_LIMITTEXT, kWidthsCapacity);
    return CDialogConverterTool::InitValues(wParam, lParam);
}

INT_PTR CDialogConverterImporter::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    // Either layout button re-runs EnableControls, so the boxes that belong to the chosen layout
    // are enabled at once.
    case IDC_IMPORTER_FIXED_WIDTH:
    case IDC_IMPORTER_DELIMITER:
        EnableControls();
        return 1;
    default:
        return CDialogConverterTool::OnCommand(wParam, lParam);
    }
}

bool CDialogConverterImporter::ReadSettings(ImportSettings& settings) {
    settings.SaveFolder = NormalizeSaveFolder(saveFolder_.GetWindowTextW());
    if (!settings.SaveFolder.empty() && !FolderExists(settings.SaveFolder)) {
        MessageBoxW(GetHandle(), LoadResourceString(IDS_SAVE_FOLDER_MISSING).c_str(),
                    LoadResourceString(IDS_INPUT_ERROR_CAPTION).c_str(), MB_ICONWARNING);
        // The warning has been shown; no run starts.
        return false;
    }
    const int format = format_.GetCurSel();
    // With no format chosen it returns false without a message.
    if (format < 0 || format >= static_cast<int>(formats_.size())) return false;
    settings.Format = formats_[static_cast<std::size_t>(format)];
    settings.Conflict = ChosenConflict();
    // Anything but a ticked Fixed width counts as Delimited.
    settings.Layout = IsChecked(fixedWidth_) ? TextLayout::FixedWidth : TextLayout::Delimited;
    // Passed on as typed; the balloon tip explains how to write the widths.
    settings.Widths = widths_.GetWindowTextW();
    settings.Tab = IsChecked(tab_);
    settings.Semicolon = IsChecked(semicolon_);
    settings.Comma = IsChecked(comma_);
    settings.Space = IsChecked(space_);
    const int qualifier = qualifier_.GetCurSel();
    // A selection outside the list, such as -1 when nothing is chosen, falls back to the double
    // quote.
    settings.Qualifier = qualifier >= 0 && qualifier < static_cast<int>(std::size(kQualifiers))
                             ? kQualifiers[qualifier]
                             : xl::kTextQualifierDoubleQuote;
    return true;
}

bool CDialogConverterImporter::PrepareRun(CConverterRun::FileWork& work) {
    ImportSettings settings;
    if (!ReadSettings(settings)) return false;
    // Captured by value, so every file of the run uses the settings as they were at Start.
    work = [settings](CVexApplication& application, const std::wstring& source) {
        return ImportFile(application, source, settings);
    };
    return true;
}

void CDialogConverterImporter::EnableControls() {
    // The base handles the shared controls and Stop first.
    CDialogConverterTool::EnableControls();
    const bool idle = !IsRunning();
    const bool fixed = IsChecked(fixedWidth_);
    EnableItem(IDC_IMPORTER_FIXED_WIDTH, idle);
    EnableItem(IDC_IMPORTER_DELIMITER, idle);
    // For example, while idle with Fixed width ticked, the widths box is enabled and Tab through
    // the qualifier are disabled; during a run all of them are disabled.
    EnableItem(IDC_IMPORTER_WIDTHS, idle && fixed);
    for (int id : {IDC_IMPORTER_TAB, IDC_IMPORTER_SEMICOLON, IDC_IMPORTER_COMMA, IDC_IMPORTER_SPACE,
                   IDC_IMPORTER_QUALIFIER})
        EnableItem(id, idle && !fixed);
}
