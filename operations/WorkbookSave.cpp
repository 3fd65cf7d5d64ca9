/*
 * Saves a workbook in place, reporting a failure together with the last call's error description,
 * and builds the workbook and sheet labels used in such reports.
 */
#include "operations/WorkbookSave.h"

#include "automation/Dispatch.h"
#include "automation/VexBook.h"
#include "automation/VexSheet.h"
#include "engine/BatchOperation.h"

bool SaveWorkbook(BatchOperation& operation, CVexBook& workbook) {
    if (workbook.Save()) return true;
    operation.ReportError(L"Can not save workbook [%s]: %s\n", WorkbookLabel(workbook).c_str(),
                          DescribeLastCallError().c_str());
    return false;
}

std::wstring WorkbookLabel(CVexBook& workbook) {
    std::wstring label;
    // Falls back to the bare name when the full path cannot be read.
    if (!workbook.GetFullName(label)) workbook.Name(label);
    return label;
}

std::wstring SheetLabel(CVexSheet& sheet) {
    std::wstring name;
    sheet.GetName(name);
    return name;
}
