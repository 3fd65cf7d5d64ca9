// Edits a Replace operation: its replacement pairs (entered one at a time or
// loaded from a file), the match settings and the apply-to group. The pairs
// are edited in the list and written to the operation only on OK.
#pragma once
#include "dialogs/ApplyToGroup.h"
#include "operations/BatchOperationReplace.h"
#include "ui/framework/Button.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/ListView.h"
#include "ui/framework/UniqueHandles.h"

#include <string>

class CDialogOperationReplace : public CDialog {
public:
    CDialogOperationReplace(CWindow* owner, BatchOperationReplace& operation);

    // Appends the pairs of a text or workbook file to the list; a file that
    // cannot be read, or a workbook without exactly two used columns, shows
    // why and adds nothing. The Load From File button calls it with the
    // file the user picked.
    void AppendPairsFromFile(const std::wstring& path);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The pair list's right click (menu), double click (edit) and Delete key.
    INT_PTR OnNotify(WPARAM wParam, LPARAM lParam) override;
    // Refuses an empty sheet name for one worksheet and any pair a project
    // file cannot hold; otherwise writes everything back and ends with 1.
    int OnOK() override;
    int OnCancel() override;

private:
    void CreateLoadTip();
    void InitPairList();
    void AppendRow(const std::wstring& value, const std::wstring& replacement);
    void AddPair();
    void EditSelectedPair();
    void RemoveSelectedPairs();
    void ChoosePairsFile();
    void ShowPairMenu(POINT clientPoint);

    BatchOperationReplace& operation_;
    CListView pairs_;
    CButton whole_;
    CButton part_;
    CButton matchCase_;
    CApplyToGroup applyTo_;
    UniqueImageList rowHeight_;
};
