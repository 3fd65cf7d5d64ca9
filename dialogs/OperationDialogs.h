// The operation dialogs as the operation list uses them: the chooser that
// makes a new operation, and the editing dialog of an operation's kind.
#pragma once
#include "engine/BatchOperation.h"

#include <windows.h>

#include <memory>

class CWindow;

// Runs the chooser over `owner`; the new operation with its defaults, or
// null when cancelled.
std::unique_ptr<BatchOperation> ChooseNewOperation(CWindow* owner);

// Runs the editing dialog of the operation's kind over `owner`, editing the
// operation in place. Returns the dialog's result: nonzero when accepted. A
// kind without its dialog yet opens nothing and counts as cancelled (0).
INT_PTR EditOperation(BatchOperation& operation, CWindow* owner);
