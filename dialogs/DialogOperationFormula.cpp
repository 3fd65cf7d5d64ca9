/*
 * Shows a formula operation as a position-type list with a position number, a column/row list,
 * three placement radios, the formula text and an apply-to group. InitValues loads the four
 * position names into positionNames_. ShownPositionType later maps the list's selected text back
 * to its index by comparing it with those names. ShowPositionType enables the position box only
 * for a numbered row or column and sets the list hint. OnOK parses the list for the chosen type
 * and stores it with the placement, the position and a formula that starts with "=".
 */
#include "dialogs/DialogOperationFormula.h"

#include "dialogs/WarningBox.h"
#include "resources/resource.h"
#include "ui/framework/ResourceModule.h"
#include "util/Text.h"

namespace {

// A name's index here is its position-type value; ShowPositionType compares that index with kRow
// and kColumn.
constexpr UINT kPositionNames[] = {IDS_POSITION_ROW, IDS_POSITION_COLUMN, IDS_POSITION_LAST_ROW,
                                   IDS_POSITION_LAST_COLUMN};

// The list text as a person types it: without the commas the stored form
// carries at its ends.
std::wstring ShownList(std::wstring text) { return TrimChars(text, L","); }

}  // namespace

CDialogOperationFormula::CDialogOperationFormula(CWindow* owner, BatchOperationFormula& operation)
    : CDialog(IDD_OPERATION_FORMULA, owner), operation_(operation), overwrite_(IDC_FORMULA_OVERWRITE),
      insertInFrontOf_(IDC_FORMULA_INSERT_IN_FRONT), insertAfter_(IDC_FORMULA_INSERT_AFTER),
      positionType_(IDC_FORMULA_POSITION_TYPE), position_(IDC_FORMULA_POSITION), list_(IDC_FORMULA_LIST),
      formula_(IDC_FORMULA_TEXT),
      applyTo_(IDC_FORMULA_WORKBOOK, IDC_FORMULA_WORKSHEET, IDC_FORMULA_SHEET_NAME, 0,
               CApplyToGroup::NeitherChecked::Workbook) {}

INT_PTR CDialogOperationFormula::OnInitDialog(WPARAM, LPARAM) {
    for (CControl* control : {static_cast<CControl*>(&overwrite_), static_cast<CControl*>(&insertInFrontOf_),
                              static_cast<CControl*>(&insertAfter_), static_cast<CControl*>(&positionType_),
                              static_cast<CControl*>(&position_), static_cast<CControl*>(&list_),
                              static_cast<CControl*>(&formula_)}) {
        control->SetOwner(this);
        RegisterControl(control);
    }
    applyTo_.Attach(*this);
    return 1;
}

INT_PTR CDialogOperationFormula::InitValues(WPARAM wParam, LPARAM lParam) {
    // The stored position is shown first; ShowPositionType then clears it when the type is a last
    // row or column.
    position_.SetWindowTextW(std::to_wstring(operation_.GetPosition()));
    for (std::size_t i = 0; i < positionNames_.size(); ++i) {
        positionNames_[i] = LoadResourceString(kPositionNames[i]);
        positionType_.AddString(positionNames_[i]);
    }
    // The stored type is used directly as the list position.
    positionType_.SetCurSel(operation_.GetPositionType());
    ShowPositionType();
    // For example, a stored ",1,3," is shown as "1,3".
    list_.SetWindowTextW(ShownList(operation_.GetColRow()));
    const int add = operation_.GetAddFormulaType();
    // If the stored placement matches none of the three, no radio is checked and OnOK stores
    // kOverwrite.
    overwrite_.SetCheck(add == BatchOperationFormula::kOverwrite ? BST_CHECKED : BST_UNCHECKED);
    insertInFrontOf_.SetCheck(add == BatchOperationFormula::kInsertInFrontOf ? BST_CHECKED : BST_UNCHECKED);
    insertAfter_.SetCheck(add == BatchOperationFormula::kInsertAfter ? BST_CHECKED : BST_UNCHECKED);
    applyTo_.Show(operation_);
    formula_.SetWindowTextW(operation_.GetFormula());
    return CDialog::InitValues(wParam, lParam);
}

INT_PTR CDialogOperationFormula::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_FORMULA_POSITION_TYPE) {
        ShowPositionType();
        return 1;
    }
    if (applyTo_.OnCommand(id)) return 1;
    // Commands the OK/Cancel routing does not take go on to the base dialog.
    return RouteOkCancel(wParam) ? 1 : CDialog::OnCommand(wParam, lParam);
}

int CDialogOperationFormula::ShownPositionType() const {
    // The selection is read back by its text and matched against the loaded names.
    const std::wstring shown = positionType_.GetItemText(positionType_.GetCurSel());
    for (std::size_t i = 0; i < positionNames_.size(); ++i)
        if (!shown.empty() && shown == positionNames_[i]) return static_cast<int>(i);
    return -1;
}

void CDialogOperationFormula::ShowPositionType() {
    const int type = ShownPositionType();
    if (type < 0) return;
    const bool numbered = type == BatchOperationFormula::kRow || type == BatchOperationFormula::kColumn;
    // For the last row or column the number is cleared and the box disabled, so OnOK reads an
    // empty box.
    if (!numbered) position_.SetWindowTextW(L"");
    position_.EnableWindow(numbered);
    // ListsColumns chooses whether the hint asks for columns or rows.
    const UINT hint = BatchOperationFormula::ListsColumns(type) ? IDS_HINT_LIST_COLUMNS : IDS_HINT_LIST_ROWS;
    ::SetDlgItemTextW(GetHandle(), IDC_FORMULA_LIST_HINT, LoadResourceString(hint).c_str());
}

int CDialogOperationFormula::OnOK() {
    if (!applyTo_.Validate(GetHandle())) return 0;
    applyTo_.Store(operation_);
    // Insert-in-front is tested first, then insert-after; with neither checked the placement is
    // overwrite.
    if (insertInFrontOf_.GetCheck() == BST_CHECKED) operation_.SetAddFormulaType(BatchOperationFormula::kInsertInFrontOf);
    else if (insertAfter_.GetCheck() == BST_CHECKED) operation_.SetAddFormulaType(BatchOperationFormula::kInsertAfter);
    else operation_.SetAddFormulaType(BatchOperationFormula::kOverwrite);
    // The position is stored whatever the type, read from whatever text the box holds.
    operation_.SetPosition(TextToInt(position_.GetWindowTextW()));

    const int type = ShownPositionType();
    if (type >= 0) {
        operation_.SetPositionType(type);
        std::wstring text = list_.GetWindowTextW();
        std::vector<int> indices;
        // On a refused list a warning is shown but the dialog still closes, and the old list text
        // is kept.
        if (BatchOperationFormula::ParseList(type, text, indices)) operation_.SetColRow(text);
        else ShowWarning(GetHandle(), warnings::kInvalidInput);
        // SetIndexList runs in both cases, with whatever ParseList left in indices.
        operation_.SetIndexList(std::move(indices));
    }

    std::wstring formula = formula_.GetWindowTextW();
    TrimChars(formula);
    // For example, "SUM(A1:A3)" is stored as "=SUM(A1:A3)", "=A1" stays as it is, and empty text
    // becomes "=".
    operation_.SetFormula(formula.starts_with(L"=") ? formula : L"=" + formula);
    return EndModal(1);
}

int CDialogOperationFormula::OnCancel() { return EndModal(0); }
