/*
 * Fills a drop-down list with the base names of a batch file's targets. On OK, it joins the picked
 * name with the first target's folder and stores the result as the file's selected target.
 */
#include "ui/views/DialogSelectTarget.h"

#include "resources/resource.h"
#include "util/Paths.h"

CDialogSelectTarget::CDialogSelectTarget(CBatchFile& file, CWindow* owner)
    : CDialog(IDD_SELECT_TARGET, owner), file_(file) {}

INT_PTR CDialogSelectTarget::OnInitDialog(WPARAM, LPARAM) {
    names_.SetOwner(this);
    names_.SetId(IDC_SELECT_TARGET_NAMES);
    RegisterControl(&names_);
    // Only the names are shown, so the folder that OnOK joins comes from target 0 alone.
    for (std::size_t index = 0; index < file_.GetTargetCount(); ++index) {
        std::wstring name;
        SplitPath(*file_.GetTarget(index), nullptr, &name);
        names_.AddString(name);
    }
    // The first name is preselected.
    names_.SetCurSel(0);
    return 0;
}

INT_PTR CDialogSelectTarget::OnCommand(WPARAM wParam, LPARAM) { return RouteOkCancel(wParam); }

int CDialogSelectTarget::OnOK() {
    std::wstring folder;
    SplitPath(*file_.GetTarget(0), &folder, nullptr);
    // With targets C:\out\a.xlsx and C:\out\b.xlsx, picking the second stores C:\out\b.xlsx.
    file_.SetSelectedTarget(JoinPath(folder, names_.GetItemText(names_.GetCurSel())));
    return EndModal(1);
}

int CDialogSelectTarget::OnCancel() { return EndModal(0); }
