/*
 * Saves the workbook where it is. On failure it reports the full path, which stays empty when even
 * that cannot be read, and returns false.
 */
#include "operations/SaveInPlace.h"

#include "automation/VexBook.h"
#include "engine/BatchOperation.h"

#include <string>

bool SaveInPlace(CVexBook& workbook, BatchOperation& operation) {
    if (workbook.Save()) return true;
    std::wstring name;
    workbook.GetFullName(name);
    operation.ReportError(L"Can not save workbook [%s]\n", name.c_str());
    return false;
}
