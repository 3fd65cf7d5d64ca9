// Saving a workbook in place at the end of an operation, and naming the
// places an operation reports.
#pragma once

#include <string>

class BatchOperation;
class CVexBook;
class CVexSheet;

// Saves the workbook; when that fails, says so in the operation's error
// text. The runner closes the workbook unsaved, so a change that was not
// saved is lost and the file must not count as done.
bool SaveWorkbook(BatchOperation& operation, CVexBook& workbook);

// The workbook's full path, or its name when the path cannot be read.
std::wstring WorkbookLabel(CVexBook& workbook);
// The worksheet's name, empty when it cannot be read.
std::wstring SheetLabel(CVexSheet& sheet);
