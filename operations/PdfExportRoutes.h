// The two ways a print operation makes a PDF file beside its workbook: the
// spreadsheet's own fixed-format export, or a PDF printer remote-controlled
// through its automation object. Both name and clear the target
// (OutputTarget.h) and wait until it has appeared. Each works on the
// worksheet when one is given, else on the whole workbook, and returns
// whether the PDF was made; a failure leaves its reason in the operation's
// error text.
#pragma once

class BatchOperation;
class CVexBook;
class CVexSheet;

bool ExportPdfFixedFormat(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet);

// The PDF printer must be the system default printer already.
bool PrintPdfThroughPrinter(BatchOperation& operation, CVexBook& workbook, CVexSheet* sheet);
