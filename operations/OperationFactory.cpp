#include "operations/OperationFactory.h"

#include "operations/BatchOperationReplace.h"

std::unique_ptr<BatchOperation> CreateOperation(int typeCode) {
    switch (typeCode) {
    case OperationType::kReplace:
        return std::make_unique<BatchOperationReplace>();
    default:
        return nullptr;
    }
}
