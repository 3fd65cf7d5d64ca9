// "Select Target File Name": picks one of the files a converter tool made
// from a source file, to open it.
#pragma once
#include "engine/BatchFile.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"

class CDialogSelectTarget : public CDialog {
public:
    // Ends with 1 after storing the chosen target as the file's selected
    // target, 0 when cancelled.
    CDialogSelectTarget(CBatchFile& file, CWindow* owner);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnOK() override;
    int OnCancel() override;

private:
    CBatchFile& file_;
    CComboBox names_;
};
