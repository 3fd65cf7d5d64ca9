// Edits a Chart operation: the chart's name, its data (sheet, range, series
// by rows or columns), its place (a new chart sheet, or an object at a
// position and size) and its type, chosen from a group and a subtype list.
// Nothing is written to the operation before OK.
#pragma once
#include "operations/BatchOperationChart.h"
#include "ui/framework/Button.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"
#include "ui/framework/ListBox.h"

#include <array>

class CDialogOperationChart : public CDialog {
public:
    CDialogOperationChart(CWindow* owner, BatchOperationChart& operation);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Refuses an empty sheet name, range or chart name; otherwise writes
    // everything back and ends with 1.
    int OnOK() override;
    int OnCancel() override;

private:
    void EnablePosition(bool enable);
    // Fills the subtype list with the group's subtypes and selects the one
    // at `selected` within it.
    void ShowGroup(int group, int selected);
    void TakeSubtype();

    BatchOperationChart& operation_;
    CEdit chartName_, sheetName_, range_, selectedType_;
    CButton byRow_, byColumn_, newSheet_, chartObject_;
    std::array<CEdit, 4> position_;  // left, top, width, height
    CListBox groups_, subtypes_;
    int chosenType_ = 0;
};
