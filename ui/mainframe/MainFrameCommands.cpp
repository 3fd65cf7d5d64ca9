// The list, view and help commands of the main window.
#include "converter/DialogConverterExporter.h"
#include "converter/DialogConverterImporter.h"
#include "resources/resource.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/ResourceModule.h"
#include "ui/mainframe/MainFrame.h"
#include "ui/options/DialogLanguage.h"
#include "ui/options/OptionsSheet.h"
#include "util/Paths.h"

#include <shellapi.h>

namespace {

// The site address the online help commands build page links from; the help command does not use
// it.
constexpr wchar_t kSite[] = L"https://www.quorvel.example";
// The help file is looked for in the folder of the running program, not in the current folder.
constexpr wchar_t kHelpFile[] = L"Quorvel.chm";

// A dialog that only shows something: OK and closing end it.
class CDialogAbout : public CDialog {
public:
    using CDialog::CDialog;

protected:
    // OK and Cancel (closing the box sends Cancel) both end the dialog through RouteOkCancel; no
    // other command does anything.
    INT_PTR OnCommand(WPARAM wParam, LPARAM) override { return RouteOkCancel(wParam); }
};

// The shell opens the target with its default handler, a browser for a web link or the help viewer
// for the help file; the call's result is not checked, so a failure shows nothing.
void ShellOpen(const std::wstring& target) {
    ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

int CMainFrame::OnAddFiles(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) fileList_.AddFiles();
    return 1;
}

int CMainFrame::OnAddFolder(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) fileList_.AddFolder();
    return 1;
}

int CMainFrame::OnRemoveFiles(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) fileList_.DeleteSelected();
    return 1;
}

// One handler serves both check commands: IDM_FILE_CHECK checks the selected files and any other
// id unchecks them.
int CMainFrame::OnCheckFiles(WPARAM id, LPARAM) {
    fileList_.SetSelectedChecked(id == IDM_FILE_CHECK);
    return 1;
}

int CMainFrame::OnAddOperation(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) operationList_.AddNew();
    return 1;
}

int CMainFrame::OnEditOperation(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) operationList_.EditSelected();
    return 1;
}

int CMainFrame::OnRemoveOperations(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) operationList_.DeleteSelected();
    return 1;
}

// The key goes to whichever list has the focus; when neither list has it, nothing is deleted.
int CMainFrame::OnDeleteSelection(WPARAM, LPARAM) {
    if (RefuseWhileRunning()) return 1;
    HWND focus = GetFocus();
    if (focus == fileList_.GetHandle()) fileList_.DeleteSelected();
    if (focus == operationList_.GetHandle()) operationList_.DeleteSelected();
    return 1;
}

// The command id picks the page: the tutorial command opens the tutorial page and every other id
// opens the documentation page.
int CMainFrame::OnHelpOnline(WPARAM id, LPARAM) {
    ShellOpen(std::wstring(kSite) + (id == IDM_TUTORIAL_ONLINE ? L"/tutorial.html" : L"/documentation.html"));
    return 1;
}

// GetModuleFileNameW with no module gives the program's own path, so the help file is taken from
// beside the program; when it is absent the command does nothing.
int CMainFrame::OnHelp(WPARAM, LPARAM) {
    wchar_t program[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder;
    SplitPath(program, &folder, nullptr);
    const std::wstring help = JoinPath(folder, kHelpFile);
    if (FileExists(help)) ShellOpen(help);
    return 1;
}

int CMainFrame::OnAbout(WPARAM, LPARAM) {
    CDialogAbout about(IDD_ABOUT, this);
    about.DoModal();
    return 1;
}

int CMainFrame::OnFileImporter(WPARAM, LPARAM) {
    CDialogConverterImporter importer(this);
    importer.DoModal();
    return 1;
}

int CMainFrame::OnFileExporter(WPARAM, LPARAM) {
    CDialogConverterExporter exporter(this);
    exporter.DoModal();
    return 1;
}

// The view command id picks the tool bar or the status bar; a bar that was never created is left
// alone. The layout is redone because the work area leaves out only the bars that are visible, and
// the menu checks then follow the new state.
int CMainFrame::OnToggleBar(WPARAM id, LPARAM) {
    CWindow& bar = id == IDM_VIEW_TOOLBAR ? static_cast<CWindow&>(toolBar_) : statusBar_;
    if (!bar.GetHandle()) return 1;
    bar.ShowWindow(bar.IsWindowVisible() ? SW_HIDE : SW_SHOW);
    Layout();
    UpdateViewChecks();
    return 1;
}

// Bars are reloaded in place, while the tips, image buttons and banners are destroyed and created
// again. The windows go before pictures_ is cleared, so no window still shows a bitmap that has
// been freed.
void CMainFrame::ApplyLanguage() {
    HINSTANCE module = GetResourceModule();
    if (toolBar_.GetHandle()) toolBar_.LoadButtons(module);
    if (statusBar_.GetHandle()) statusBar_.SetupParts(module);
    for (HWND window : toolTips_)
        if (window) DestroyWindow(window);
    for (HWND window : imageButtons_)
        if (window) DestroyWindow(window);
    for (HWND window : banners_)
        if (window) DestroyWindow(window);
    pictures_.clear();
    CreateBannersAndButtons();
    LoadMenus();
    fileList_.RetitleColumns();
    operationList_.RetitleColumns();
    Layout();
}

int CMainFrame::OnOptions(WPARAM, LPARAM) {
    // The worker reads the options while it runs.
    if (IsRunning()) return 1;
    // A positive result from the sheet marks the project modified, since the options are saved
    // with the project.
    if (ShowOptionsSheet(GetResourceModule(), GetHandle(), GetOptions()) > 0) MarkModified();
    return 1;
}

int CMainFrame::OnLanguage(WPARAM, LPARAM) {
    CDialogLanguage dialog(this);
    // Only a dialog result of 1 reloads the texts; any other result leaves the window as it is.
    if (dialog.DoModal() == 1) ApplyLanguage();
    return 1;
}
