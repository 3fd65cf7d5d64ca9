// The File Exporter: its own list of workbooks, saved in another format by
// a spreadsheet application of its own, on a worker thread with live row
// statuses and Stop (see CDialogConverterTool).
#pragma once
#include "converter/DialogConverterTool.h"
#include "converter/ExportFormats.h"

#include <vector>

class CDialogConverterExporter : public CDialogConverterTool {
public:
    explicit CDialogConverterExporter(CWindow* owner);

protected:
    INT_PTR InitValues(WPARAM wParam, LPARAM lParam) override;
    bool PrepareRun(CConverterRun::FileWork& work) override;

private:
    std::vector<const ExportFormat*> formats_;  // in list order
};
