// The last step of an operation that changes a workbook: saving it where it
// is. The runner closes the workbook unsaved afterwards, so a save that
// fails means the changes are lost and the operation must fail.
#pragma once

class BatchOperation;
class CVexBook;

// True when saved; otherwise false with a line in the operation's error text.
bool SaveInPlace(CVexBook& workbook, BatchOperation& operation);
