// Edits a Font operation: which attributes are applied (a check box each,
// with the control holding its value), their values, and the apply-to
// group. The font names offered are those the spreadsheet application
// reports, fetched the first time any Font dialog opens.
#pragma once
#include "dialogs/ApplyToGroup.h"
#include "dialogs/CheckedValue.h"
#include "operations/BatchOperationFont.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"
#include "ui/framework/UniqueHandles.h"

#include <array>
#include <string>
#include <vector>

class CDialogOperationFont : public CDialog {
public:
    CDialogOperationFont(CWindow* owner, BatchOperationFont& operation);
    ~CDialogOperationFont() override;

    // The names offered, as fetched from the spreadsheet application; empty
    // until a Font dialog has fetched them (and again after a failed fetch).
    static const std::vector<std::wstring>& FontNames();

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The colour button's swatch: red text on grey, filled with the colour.
    INT_PTR OnCtlColorBtn(WPARAM wParam, LPARAM lParam) override;
    // Refuses an empty sheet name for one worksheet; stores the checked
    // attributes' bits and values.
    int OnOK() override;
    int OnCancel() override;

private:
    void FillLists();
    void CreateSizeArrows();
    void PickColor();
    void PaintSwatch();

    BatchOperationFont& operation_;
    std::array<CCheckedValue, 6> attributes_;
    CComboBox name_;
    CComboBox bold_;
    CComboBox italic_;
    CComboBox underline_;
    CEdit size_;
    CApplyToGroup applyTo_;
    COLORREF color_ = 0;
    UniqueGdiObject swatchBrush_;
    HWND sizeArrows_ = nullptr;
};
