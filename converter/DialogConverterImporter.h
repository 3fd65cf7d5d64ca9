// The File Importer: its own list of text files and workbooks, each opened
// by a spreadsheet application of its own (text files split as the text
// options say) and saved as a workbook in the chosen format, on a worker
// thread with live row statuses and Stop (see CDialogConverterTool).
#pragma once
#include "converter/DialogConverterTool.h"
#include "converter/FileImport.h"

#include <vector>

class CDialogConverterImporter : public CDialogConverterTool {
public:
    explicit CDialogConverterImporter(CWindow* owner);

protected:
    INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool PrepareRun(CConverterRun::FileWork& work) override;
    // Also the widths or the delimiters and qualifier, as the layout chosen.
    void EnableControls() override;

private:
    // The settings as the controls show them; false, after saying so, when
    // the save folder does not exist.
    bool ReadSettings(ImportSettings& settings);

    CButton fixedWidth_;
    CButton delimiter_;
    CEdit widths_;
    CButton tab_;
    CButton semicolon_;
    CButton comma_;
    CButton space_;
    CComboBox qualifier_;
    std::vector<ImportFormat> formats_;  // in list order
};
