/*
 * The dialog logic both converter tools share. The constructor binds the controls from a Layout,
 * OnInitDialog attaches them and prepares the list, and InitValues sets the defaults after the
 * derived tool has filled its formats. Run asks the derived PrepareRun for the work and starts a
 * CConverterRun. The worker's row and done messages reach ShowRowMessage and FinishRun through
 * OnOtherMessage, and WM_DESTROY abandons any run still going. closeWhenDone_ carries an Exit
 * pressed during a run over to FinishRun.
 */
#include "converter/DialogConverterTool.h"

#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "util/FolderChooser.h"

namespace {

// The save folder is read up to this many characters.
constexpr std::size_t kSaveFolderCapacity = 1023;

}  // namespace

// Every identifier comes from the layout, which is kept as a copy for OnCommand and
// EnableControls.
CDialogConverterTool::CDialogConverterTool(const Layout& layout, CWindow* owner)
    : CDialog(layout.Template, owner), files_(layout.Files), saveFolder_(layout.SaveFolder),
      format_(layout.Format), rename_(layout.Rename), overwrite_(layout.Overwrite), layout_(layout) {}

CDialogConverterTool::~CDialogConverterTool() = default;

INT_PTR CDialogConverterTool::OnInitDialog(WPARAM, LPARAM) {
    Attach({&files_, &saveFolder_, &format_, &rename_, &overwrite_});
    files_.SetMode(layout_.ListMode);
    files_.SendMessageW(LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP);
    files_.InitColumns();
    files_.LoadContextMenu(layout_.ContextMenu);
    // Rows stay as they are while the worker reports on them by row.
    files_.SetLockTest([this] { return run_.IsRunning(); });
    ShowBrowsePicture();
    return 1;
}

// The save folder's "..." shows the 16 by 16 folder picture; its text stays
// when the picture cannot be loaded.
void CDialogConverterTool::ShowBrowsePicture() {
    const HINSTANCE holder = FindResourceModule(IDB_MENU_OPEN, reinterpret_cast<LPCWSTR>(RT_BITMAP));
    // Width and height 0 load the bitmap at its own size from the module that holds it.
    browsePicture_.reset(LoadImageW(holder, MAKEINTRESOURCEW(IDB_MENU_OPEN), IMAGE_BITMAP, 0, 0, 0));
    if (!browsePicture_) return;
    HWND browse = GetDlgItem(GetHandle(), layout_.Browse);
    // Without BS_BITMAP the button would show only its text and ignore the image.
    SetWindowLongPtrW(browse, GWL_STYLE, GetWindowLongPtrW(browse, GWL_STYLE) | BS_BITMAP);
    ::SendMessageW(browse, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(browsePicture_.get()));
}

void CDialogConverterTool::Attach(std::initializer_list<CControl*> controls) {
    for (CControl* control : controls) {
        control->SetOwner(this);
        RegisterControl(control);
    }
}

INT_PTR CDialogConverterTool::InitValues(WPARAM wParam, LPARAM lParam) {
    // Selects the first format; the derived tool must have filled format_ before calling this.
    format_.SetCurSel(0);
    rename_.SetCheck(BST_CHECKED);
    // Limits the save folder to kSaveFolderCapacity (1023) characters.
    saveFolder_.SendMessageW(EM_LIMITTEXT, kSaveFolderCapacity);
    // No run is on yet, so this enables the shared controls and disables Stop.
    EnableControls();
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogConverterTool::OnCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam);
    // The identifiers come from the layout, not constants, so they are compared in a chain of ifs
    // rather than a switch.
    if (id == layout_.Add) {
        files_.AddFiles();
    } else if (id == layout_.Remove) {
        files_.DeleteSelected();
    } else if (id == layout_.Browse) {
        std::wstring folder = saveFolder_.GetWindowTextW();
        // The text changes only when ChooseFolder returns true.
        if (ChooseFolder(folder)) saveFolder_.SetWindowTextW(folder);
    } else if (id == layout_.Run) {
        StartRun();
    } else if (id == layout_.Stop) {
        // This only asks: the file in hand still finishes, and the later kDoneMessage restores the
        // controls through FinishRun.
        run_.RequestStop();
    } else {
        return RouteOkCancel(wParam);
    }
    return 1;
}

int CDialogConverterTool::OnOK() { return 1; }

int CDialogConverterTool::OnCancel() {
    // With no run on, Exit closes at once.
    if (!run_.IsRunning()) return EndModal(IDCANCEL);
    run_.RequestStop();
    // FinishRun reads this once the worker has ended and closes the dialog then.
    closeWhenDone_ = true;
    return 1;
}

void CDialogConverterTool::StartRun() {
    CConverterRun::FileWork work;
    // Run pressed during a run does nothing; a PrepareRun that returns false, as with no format
    // chosen, starts nothing.
    if (run_.IsRunning() || !PrepareRun(work)) return;
    // Start refuses when every row is Fail or Completed or the list is empty; the controls then
    // stay as they are.
    if (!run_.Start(GetHandle(), files_, std::move(work))) return;
    EnableControls();
    KeepFocusOn(layout_.Stop);
}

// A control that a run disables loses the keyboard with it: the focus, and
// with it the default button for Enter, moves to the given button.
void CDialogConverterTool::KeepFocusOn(int id) {
    const HWND focus = GetFocus();
    // Focus on an enabled control is left alone; after a start, a Run button that held the focus
    // is now disabled, so the focus moves on.
    if (focus && IsWindowEnabled(focus)) return;
    ::SendMessageW(GetHandle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(GetHandle(), id)), TRUE);
}

INT_PTR CDialogConverterTool::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CConverterRun::kRowMessage) {
        // ShowRowMessage takes over the result in lParam and frees it.
        CConverterRun::ShowRowMessage(files_, wParam, lParam);
        return 1;
    }
    if (message == CConverterRun::kDoneMessage) {
        FinishRun();
        return 1;
    }
    // Whatever ends the window, no worker outlives it nor posts to it.
    if (message == WM_DESTROY) run_.Abandon(GetHandle());
    return CDialog::OnOtherMessage(message, wParam, lParam);
}

void CDialogConverterTool::FinishRun() {
    // The worker posts kDoneMessage as its last act, so this join does not wait long.
    run_.Finish();
    // After the join IsRunning is false, so the shared controls come back and Stop is disabled.
    EnableControls();
    if (closeWhenDone_) {
        // Exit was pressed during the run.
        EndModal(IDCANCEL);
        return;
    }
    // Stop has just been disabled, so the focus goes to Run.
    KeepFocusOn(layout_.Run);
}

void CDialogConverterTool::EnableControls() {
    const bool idle = !run_.IsRunning();
    for (int id : {layout_.Add, layout_.Remove, layout_.Run, layout_.Browse, layout_.Format, layout_.SaveFolder,
                   layout_.Rename, layout_.Overwrite})
        EnableItem(id, idle);
    // Stop always has the opposite state of the other shared controls.
    EnableItem(layout_.Stop, !idle);
}

void CDialogConverterTool::EnableItem(int id, bool enabled) { ::EnableWindow(GetDlgItem(GetHandle(), id), enabled); }

SaveConflict CDialogConverterTool::ChosenConflict() const {
    // Anything but a checked Overwrite, even neither button checked, means Rename.
    return overwrite_.GetCheck() == BST_CHECKED ? SaveConflict::Overwrite : SaveConflict::Rename;
}
