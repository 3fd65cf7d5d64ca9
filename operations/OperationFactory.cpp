#include "operations/OperationFactory.h"

#include "operations/BatchOperationChart.h"
#include "operations/BatchOperationReplace.h"
#include "operations/BatchOperationSheetRemove.h"

std::unique_ptr<BatchOperation> CreateOperation(int typeCode) {
    switch (typeCode) {
    case OperationType::kReplace:
        return std::make_unique<BatchOperationReplace>();
    case OperationType::kChart:
        return std::make_unique<BatchOperationChart>();
    case OperationType::kSheetRemove:
        return std::make_unique<BatchOperationSheetRemove>();
    default:
        return nullptr;
    }
}
