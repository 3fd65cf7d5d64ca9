/*
 * Resolves where an operation applies: the target worksheets from ApplyToObject and SheetName,
 * then one range on each from Range. Both functions clear their output vector before filling it.
 */
#include "engine/BatchOperation.h"

#include "automation/VexBook.h"
#include "automation/VexSheet.h"

bool BatchOperation::GetTargetSheets(CVexBook& workbook, std::vector<CVexSheet*>& sheets) const {
    sheets.clear();
    if (m_applyToObject == kApplyToWorkbook) {
        workbook.GetWorksheets(sheets, false);
    } else if (m_applyToObject == kApplyToWorksheet && !m_sheetName.empty()) {
        if (CVexSheet* sheet = workbook.GetWorksheet(m_sheetName)) sheets.push_back(sheet);
    }
    return true;
}

bool BatchOperation::GetTargetRanges(CVexBook& workbook, std::vector<CVexRange*>& ranges) const {
    ranges.clear();
    std::vector<CVexSheet*> sheets;
    GetTargetSheets(workbook, sheets);
    for (CVexSheet* sheet : sheets) {
        CVexRange* range = m_range.empty() ? sheet->Cells() : sheet->Range(m_range);
        if (range) ranges.push_back(range);
    }
    return true;
}
