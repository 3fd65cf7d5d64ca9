#include "ui/mainframe/OperationDialogs.h"

#include "dialogs/OperationDialogs.h"
#include "ui/views/ListViewOperation.h"

namespace {

// The chooser and the editing dialogs, each owned by the operation list.
class COperationDialogs : public IOperationDialogs {
public:
    std::unique_ptr<BatchOperation> ChooseNewOperation(CListViewOperation& list) override {
        return ::ChooseNewOperation(&list);
    }
    INT_PTR EditOperation(CListViewOperation& list, BatchOperation& operation) override {
        return ::EditOperation(operation, &list);
    }
};

}  // namespace

std::unique_ptr<IOperationDialogs> CreateOperationDialogs() { return std::make_unique<COperationDialogs>(); }
