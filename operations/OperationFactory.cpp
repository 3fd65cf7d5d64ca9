#include "operations/OperationFactory.h"

#include "operations/BatchOperationConvert.h"
#include "operations/BatchOperationReplace.h"

std::unique_ptr<BatchOperation> CreateOperation(int typeCode) {
    switch (typeCode) {
    case OperationType::kConvert:
        return std::make_unique<BatchOperationConvert>();
    case OperationType::kReplace:
        return std::make_unique<BatchOperationReplace>();
    default:
        return nullptr;
    }
}
