/*
 * Opens the operation dialogs for the operation list: a chooser that returns a new operation, and
 * a dispatcher that picks the editing dialog from an operation's type code. Each dialog runs
 * modally over the owner window and lives only for the call, editing the operation passed by
 * reference.
 */
#include "dialogs/OperationDialogs.h"

#include "dialogs/DialogOperationAdd.h"
#include "dialogs/DialogOperationChart.h"
#include "dialogs/DialogOperationChartRemove.h"
#include "dialogs/DialogOperationConvert.h"
#include "dialogs/DialogOperationFont.h"
#include "dialogs/DialogOperationFormula.h"
#include "dialogs/DialogOperationPrint.h"
#include "dialogs/DialogOperationProperties.h"
#include "dialogs/DialogOperationReplace.h"
#include "operations/BatchOperationChart.h"
#include "operations/BatchOperationPrint.h"
#include "operations/BatchOperationReplace.h"
#include "operations/BatchOperationSheetRemove.h"

std::unique_ptr<BatchOperation> ChooseNewOperation(CWindow* owner) {
    CDialogOperationAdd chooser(owner);
    // Only a result of exactly 1 (IDOK) hands the operation over; any other result, cancel
    // included, gives null.
    if (chooser.DoModal() != 1) return nullptr;
    return chooser.TakeOperation();
}

INT_PTR EditOperation(BatchOperation& operation, CWindow* owner) {
    // The type code picks both the dialog and the downcast, so each class's GetTypeCode must
    // return the code of its own case; the static_cast checks nothing at run time.
    switch (operation.GetTypeCode()) {
    case OperationType::kReplace: {
        CDialogOperationReplace dialog(owner, static_cast<BatchOperationReplace&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kFont: {
        CDialogOperationFont dialog(owner, static_cast<BatchOperationFont&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kFormula: {
        CDialogOperationFormula dialog(owner, static_cast<BatchOperationFormula&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kProperties: {
        CDialogOperationProperties dialog(owner, static_cast<BatchOperationProperties&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kChart: {
        CDialogOperationChart dialog(owner, static_cast<BatchOperationChart&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kSheetRemove: {
        CDialogOperationChartRemove dialog(owner, static_cast<BatchOperationSheetRemove&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kConvert: {
        CDialogOperationConvert dialog(owner, static_cast<BatchOperationConvert&>(operation));
        return dialog.DoModal();
    }
    case OperationType::kPrint: {
        CDialogOperationPrint dialog(owner, static_cast<BatchOperationPrint&>(operation));
        return dialog.DoModal();
    }
    // kNull, the unassigned codes and any other value not listed above land here and open nothing.
    default:
        return 0;
    }
}
