#include "ui/mainframe/OperationDialogs.h"

#include "engine/BatchOperation.h"

namespace {

// Until the dialogs are wired, nothing can be chosen or edited.
class COperationDialogs : public IOperationDialogs {
public:
    std::unique_ptr<BatchOperation> ChooseNewOperation(CListViewOperation&) override { return nullptr; }
    INT_PTR EditOperation(CListViewOperation&, BatchOperation&) override { return 0; }
};

}  // namespace

std::unique_ptr<IOperationDialogs> CreateOperationDialogs() { return std::make_unique<COperationDialogs>(); }
