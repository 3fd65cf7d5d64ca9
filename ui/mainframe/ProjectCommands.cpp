// The project commands of the main window: New, Open, Save, Save As, the
// unsaved-changes question and the title.
#include "operations/OperationFactory.h"
#include "engine/ProjectFile.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "ui/mainframe/MainFrame.h"
#include "ui/mainframe/ProjectFileDialogs.h"
#include "util/Paths.h"
#include "util/Text.h"

namespace {

constexpr wchar_t kTitlePrefix[] = L"Quorvel - ";

std::wstring FileNameOf(const std::wstring& path) {
    std::wstring name;
    SplitPath(path, nullptr, &name);
    return name;
}

}  // namespace

// An untitled project shows the file name part of the untitled path.
void CMainFrame::UpdateTitle() { SetWindowTextW(kTitlePrefix + FileNameOf(document_.GetProjectPath())); }

// Only clears the saved flag; ConfirmDiscard then asks before the project is replaced or the
// program ends.
void CMainFrame::MarkModified() { document_.SetSaved(false); }

// Returns true and beeps while the worker runs, and the caller then skips its change; it returns
// false at any other time.
bool CMainFrame::RefuseWhileRunning() const {
    if (!IsRunning()) return false;
    MessageBeep(MB_ICONWARNING);
    return true;
}

// The free function empties the document. The unreadable flag is reset because no file now stands
// behind the project.
void CMainFrame::ClearProject() {
    ::ClearProject(document_);
    unreadableBlocks_ = false;
    UpdateTitle();
}

// The old project is emptied first so that the loaded lists do not add to it. Redraw is paused so
// that the file list is not repainted for each added row.
bool CMainFrame::OpenProject(const std::wstring& path) {
    ::ClearProject(document_);
    fileList_.PauseRedraw();
    const ProjectLoadResult result = LoadProject(document_, path, CreateOperation);
    fileList_.ResumeRedraw();
    // A partial load keeps the project and its path but remembers the blocks that were left out,
    // so that SaveProject asks before writing over that same file.
    unreadableBlocks_ = result.HasUnreadableBlocks();
    if (result) {
        document_.SetProjectPath(path);
    } else {
        // A file that is no project stays as it is: the window does not take
        // its name, so that no save can write over it.
        ::ClearProject(document_);
    }
    // Set in both outcomes: a project just read, or one just emptied, has no changes to ask about.
    document_.SetSaved(true);
    UpdateTitle();
    // A failure and a partial load both report, each through the result's own description of the
    // file.
    if (!result || unreadableBlocks_) ShowError(result.Describe(path));
    return static_cast<bool>(result);
}

// The consent question comes only when the target is the file the flag was set for; saving to any
// other path writes without asking. MB_DEFBUTTON2 makes No the default, so pressing Enter keeps
// the file.
bool CMainFrame::SaveProject(const std::wstring& path) {
    // Parts of the file this window could not read would be lost.
    if (unreadableBlocks_ && path == document_.GetProjectPath()) {
        const std::wstring question = FormatText(
            L"%s holds parts that could not be read. Saving replaces the file and loses them.\n\nSave anyway?",
            path.c_str());
        if (MessageBoxW(GetHandle(), question.c_str(), LoadResourceString(IDS_APP_NAME).c_str(),
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    const ProjectSaveResult result = ::SaveProject(document_, path);
    if (!result) {
        ShowError(result.Error);
        return false;
    }
    // The file now holds only what was read, so a later save of it needs no question.
    unreadableBlocks_ = false;
    return true;
}

void CMainFrame::ShowError(const std::wstring& text) {
    MessageBoxW(GetHandle(), text.c_str(), LoadResourceString(IDS_APP_NAME).c_str(), MB_OK | MB_ICONERROR);
}

// A saved project returns true and writes nothing; a titled one is written to its path; an
// untitled one goes through the Save As dialog.
bool CMainFrame::Save() {
    if (document_.IsSaved()) return true;
    if (document_.GetProjectPath() != kUntitledProjectPath) return SaveProject(document_.GetProjectPath());
    return SaveAs();
}

// The path and title change only after a successful write, so a cancelled dialog or a failed write
// keeps the old name.
bool CMainFrame::SaveAs() {
    const std::wstring path = AskProjectToSave(GetHandle());
    if (path.empty()) return false;
    if (!SaveProject(path)) return false;
    document_.SetProjectPath(path);
    UpdateTitle();
    return true;
}

// Yes passes on Save's result, so a cancelled or failed save also stops the caller; No discards
// the changes; Cancel, or closing the box, returns false.
bool CMainFrame::ConfirmDiscard() {
    if (document_.IsSaved()) return true;
    const std::wstring question =
        FormatText(LoadResourceString(IDS_SAVE_CHANGES).c_str(), FileNameOf(document_.GetProjectPath()).c_str());
    switch (MessageBoxW(GetHandle(), question.c_str(), LoadResourceString(IDS_APP_NAME).c_str(),
                        MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return Save();
    case IDNO:
        return true;
    default:
        return false;
    }
}

int CMainFrame::OnNew(WPARAM, LPARAM) {
    if (RefuseWhileRunning() || !ConfirmDiscard()) return 1;
    ClearProject();
    return 1;
}

// Cancelling the file dialog keeps the current project, which by now is saved or was allowed to be
// discarded.
int CMainFrame::OnOpen(WPARAM, LPARAM) {
    if (RefuseWhileRunning() || !ConfirmDiscard()) return 1;
    const std::wstring path = AskProjectToOpen(GetHandle());
    if (!path.empty()) OpenProject(path);
    return 1;
}

int CMainFrame::OnSave(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) Save();
    return 1;
}

int CMainFrame::OnSaveAs(WPARAM, LPARAM) {
    if (!RefuseWhileRunning()) SaveAs();
    return 1;
}
