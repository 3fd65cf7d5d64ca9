// Edits a Print operation: which page-setup settings it applies and their
// values, the printer (a real one or a pseudo printer that makes a PDF or XPS
// file) and the apply-to group. The header, footer and margin texts are
// edited in two dialogs of their own, opened from here.
#pragma once
#include "dialogs/ApplyToGroup.h"
#include "dialogs/CheckedValue.h"
#include "operations/BatchOperationPrint.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"

#include <array>
#include <string>
#include <vector>

class CDialogOperationPrint : public CDialog {
public:
    CDialogOperationPrint(CWindow* owner, BatchOperationPrint& operation);

    // The printer list's names, unsorted: the pseudo printer of the
    // spreadsheet's own PDF export when this spreadsheet offers it, then the
    // local printers.
    static std::vector<std::wstring> PrinterChoices();
    // Whether the running spreadsheet exports PDF itself: a major version
    // above 11 whose program file is a late enough build.
    static bool OffersExportPdf();

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Refuses an empty sheet name for one worksheet; otherwise stores the
    // printer, the checked settings and their values, and ends with 1.
    int OnOK() override;
    int OnCancel() override;

private:
    void FillLists();
    void ShowPrinter();
    // The percent edit is enabled while the zoom/fit box is checked and its
    // list shows "Zoom".
    void EnableZoom();

    // The check boxes, in the order of their bits.
    enum Attribute { kPaperAttribute, kOrientationAttribute, kFitAttribute, kGridlinesAttribute,
                     kHeaderFooterAttribute, kMarginAttribute, kAttributeCount };

    BatchOperationPrint& operation_;
    std::array<CCheckedValue, kAttributeCount> attributes_;
    CComboBox paper_;
    CComboBox orientation_;
    CComboBox fit_;
    CEdit zoom_;
    CComboBox gridlines_;
    CComboBox printer_;
    CApplyToGroup applyTo_;
};
