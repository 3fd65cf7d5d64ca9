#include "dialogs/OperationDialogs.h"

#include "dialogs/DialogOperationAdd.h"
#include "dialogs/DialogOperationReplace.h"
#include "operations/BatchOperationReplace.h"

std::unique_ptr<BatchOperation> ChooseNewOperation(CWindow* owner) {
    CDialogOperationAdd chooser(owner);
    if (chooser.DoModal() != 1) return nullptr;
    return chooser.TakeOperation();
}

INT_PTR EditOperation(BatchOperation& operation, CWindow* owner) {
    switch (operation.GetTypeCode()) {
    case OperationType::kReplace: {
        CDialogOperationReplace dialog(owner, static_cast<BatchOperationReplace&>(operation));
        return dialog.DoModal();
    }
    default:
        return 0;
    }
}
