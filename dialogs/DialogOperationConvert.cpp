/*
 * Shows a conversion operation as a list of output formats, three conflict radios (Skip kept
 * hidden) and an apply-to group, and writes the choices back on OK. FormatChoices builds the list
 * from the stored spreadsheet version and from whether its program file exports PDF. InitValues
 * keeps that list in formats_ so that OnOK can turn the selected position back into a format code.
 * The conflict radios are indexed by FileConflict, and OnCommand clears the hidden Skip radio
 * whenever a visible one is clicked.
 */
#include "dialogs/DialogOperationConvert.h"

#include "automation/ExcelFileVersion.h"
#include "automation/ExcelIdentity.h"
#include "resources/resource.h"

namespace {

// The spreadsheet's first major version that saves PDF, given a late enough
// build of its program file.
constexpr int kFirstPdfVersion = 12;

// The position of the Skip radio in conflicts_. This holds because conflicts_ is built in
// FileConflict order.
constexpr std::size_t kSkip = static_cast<std::size_t>(FileConflict::Skip);

}  // namespace

CDialogOperationConvert::CDialogOperationConvert(CWindow* owner, BatchOperationConvert& operation)
    : CDialog(IDD_OPERATION_CONVERT, owner), operation_(operation), format_(IDC_CONVERT_FORMAT),
      conflicts_{CButton(IDC_CONVERT_OVERWRITE), CButton(IDC_CONVERT_SKIP), CButton(IDC_CONVERT_RENAME)},
      applyTo_(IDC_CONVERT_WORKBOOK, IDC_CONVERT_WORKSHEET, IDC_CONVERT_SHEET_NAME, 0,
               CApplyToGroup::NeitherChecked::Worksheet) {}

std::vector<const OutputFormat*> CDialogOperationConvert::FormatChoices() {
    const int version = StoredExcelVersion();
    // PDF is offered only when both tests pass: a major version of 12 or later, and a program file
    // that exports PDF.
    return ListedOutputFormats(version, version >= kFirstPdfVersion && ExcelFileExportsPdf());
}

const wchar_t* CDialogOperationConvert::FormatText(const OutputFormat& format, int majorVersion) {
    // For example, version 10 lists TextBefore11, 11 lists Text11, and 12 or any later version
    // lists Text12.
    if (majorVersion < 11) return format.TextBefore11;
    return majorVersion == 11 ? format.Text11 : format.Text12;
}

INT_PTR CDialogOperationConvert::OnInitDialog(WPARAM, LPARAM) {
    format_.SetOwner(this);
    RegisterControl(&format_);
    for (CButton& radio : conflicts_) {
        radio.SetOwner(this);
        RegisterControl(&radio);
    }
    applyTo_.Attach(*this);
    return 1;
}

INT_PTR CDialogOperationConvert::InitValues(WPARAM wParam, LPARAM lParam) {
    // formats_ is refreshed before the list is filled, because OnOK indexes it by list position.
    formats_ = FormatChoices();
    const int version = StoredExcelVersion();
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        format_.AddString(FormatText(*formats_[i], version));
        // If several formats share the stored code, the last one stays selected. If none matches,
        // nothing is selected and OnOK keeps the stored code.
        if (formats_[i]->Code == operation_.GetOperationFlag()) format_.SetCurSel(static_cast<int>(i));
    }

    // The stored rule is used as a radio index. A value of 3 or more checks no radio, and OnOK
    // then stores Rename.
    const auto conflict = static_cast<std::size_t>(operation_.GetFileConflict());
    for (std::size_t i = 0; i < conflicts_.size(); ++i)
        conflicts_[i].SetCheck(i == conflict ? BST_CHECKED : BST_UNCHECKED);
    // Skip is not offered; an operation that has it keeps it unless another
    // rule is picked.
    conflicts_[kSkip].ShowWindow(SW_HIDE);

    applyTo_.Show(operation_);
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogOperationConvert::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    // The apply-to group gets first look at each command, so its own IDs never reach the code
    // below.
    if (applyTo_.OnCommand(id)) return 1;
    if (id == IDC_CONVERT_OVERWRITE || id == IDC_CONVERT_RENAME) {
        // The radio group passes over the hidden Skip radio, which would
        // otherwise stay checked beside the visible choice.
        conflicts_[kSkip].SetCheck(BST_UNCHECKED);
        return 1;
    }
    return RouteOkCancel(wParam);
}

int CDialogOperationConvert::OnOK() {
    if (!applyTo_.Validate(GetHandle())) return 0;
    applyTo_.Store(operation_);

    // GetCurSel gives -1 when nothing is selected, which fails the range test and leaves the
    // stored code unchanged.
    const int chosen = format_.GetCurSel();
    if (chosen >= 0 && chosen < static_cast<int>(formats_.size()))
        operation_.SetOperationFlag(formats_[static_cast<std::size_t>(chosen)]->Code);

    // Rename is the result both when Rename is checked and when no radio is checked at all.
    FileConflict conflict = FileConflict::Rename;
    if (conflicts_[static_cast<std::size_t>(FileConflict::Overwrite)].GetCheck() == BST_CHECKED)
        conflict = FileConflict::Overwrite;
    else if (conflicts_[kSkip].GetCheck() == BST_CHECKED)
        conflict = FileConflict::Skip;
    operation_.SetFileConflict(conflict);
    return EndModal(1);
}

// Cancel writes nothing back to the operation.
int CDialogOperationConvert::OnCancel() { return EndModal(0); }
