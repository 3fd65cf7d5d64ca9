#include "operations/OperationFactory.h"

#include "operations/BatchOperationPrint.h"
#include "operations/BatchOperationReplace.h"

std::unique_ptr<BatchOperation> CreateOperation(int typeCode) {
    switch (typeCode) {
    case OperationType::kPrint:
        return std::make_unique<BatchOperationPrint>();
    case OperationType::kReplace:
        return std::make_unique<BatchOperationReplace>();
    default:
        return nullptr;
    }
}
