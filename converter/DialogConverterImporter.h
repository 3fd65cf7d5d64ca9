// The File Importer: its own list of text files and workbooks, each opened
// by a spreadsheet application of its own (text files split as the text
// options say) and saved as a workbook in the chosen format. The import runs
// on a worker thread, so the window stays responsive, each row shows its
// status as it goes, and Stop ends the run after the file in hand.
#pragma once
#include "converter/ConverterRun.h"
#include "converter/FileImport.h"
#include "ui/framework/Button.h"
#include "ui/framework/ComboBox.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/Edit.h"
#include "ui/views/ListViewFile.h"

#include <vector>

class CDialogConverterImporter : public CDialog {
public:
    explicit CDialogConverterImporter(CWindow* owner);
    ~CDialogConverterImporter() override;

    // The list, for filling it without the open-file dialog.
    CListViewFile& GetFileList() { return files_; }

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter does not close the tool; the Import button is its default.
    int OnOK() override;
    // Exit during a run stops it and closes once the file in hand is done.
    int OnCancel() override;
    INT_PTR OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateWidthsTip();
    // The settings as the controls show them; false, after saying so, when
    // the save folder does not exist.
    bool ReadSettings(ImportSettings& settings);
    void StartImport();
    void FinishRun();
    // Enables the controls for the state: running or not, and which text
    // layout is chosen.
    void EnableControls();

    CListViewFile files_;
    CEdit saveFolder_;
    CComboBox format_;
    CButton rename_;
    CButton overwrite_;
    CButton fixedWidth_;
    CButton delimiter_;
    CEdit widths_;
    CButton tab_;
    CButton semicolon_;
    CButton comma_;
    CButton space_;
    CComboBox qualifier_;
    std::vector<ImportFormat> formats_;  // in list order

    CConverterRun run_;
    bool closeWhenDone_ = false;
};
