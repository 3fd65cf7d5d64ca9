// The dialogs the operation list opens: the chooser that makes a new
// operation and the editing dialog of each operation kind. The main window
// supplies them, so that the list does not depend on the dialogs.
#pragma once
#include <windows.h>

#include <memory>

class BatchOperation;
class CListViewOperation;

class IOperationDialogs {
public:
    virtual ~IOperationDialogs() = default;
    // The chooser, owned by the list; the new operation, or null when the
    // user cancelled or chose a kind that is not available.
    virtual std::unique_ptr<BatchOperation> ChooseNewOperation(CListViewOperation& list) = 0;
    // The editing dialog of the operation's kind, owned by the list, which
    // holds the operation as its current one; nonzero when the user
    // accepted. A kind without a dialog answers 0.
    virtual INT_PTR EditOperation(CListViewOperation& list, BatchOperation& operation) = 0;
};
