// The File Exporter: its own list of workbooks, saved in another format by
// a spreadsheet application of its own. The export runs on a worker thread,
// so the window stays responsive, each row shows its status as it goes, and
// Stop ends the run after the file in hand.
#pragma once
#include "converter/ConverterRun.h"
#include "converter/ExportFormats.h"
#include "ui/framework/Button.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"
#include "ui/views/ListViewFile.h"

#include <vector>

class CDialogConverterExporter : public CDialog {
public:
    explicit CDialogConverterExporter(CWindow* owner);
    ~CDialogConverterExporter() override;

    // The list, for filling it without the open-file dialog.
    CListViewFile& GetFileList() { return files_; }

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter does not close the tool; the Export button is its default.
    int OnOK() override;
    // Exit during a run stops it and closes once the file in hand is done.
    int OnCancel() override;
    INT_PTR OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StartExport();
    void ShowRunning(bool running);
    void FinishRun();

    CListViewFile files_;
    CEdit saveFolder_;
    CComboBox format_;
    CButton rename_;
    CButton overwrite_;
    std::vector<const ExportFormat*> formats_;  // in list order

    CConverterRun run_;
    bool closeWhenDone_ = false;
};
