/*
 * Maps each stored type code to a new operation of the matching class, built with its defaults,
 * and hands ownership to the caller.
 */
#include "operations/OperationFactory.h"

#include "operations/BatchOperationChart.h"
#include "operations/BatchOperationFont.h"
#include "operations/BatchOperationFormula.h"
#include "operations/BatchOperationPrint.h"
#include "operations/BatchOperationProperties.h"
#include "operations/BatchOperationConvert.h"
#include "operations/BatchOperationReplace.h"
#include "operations/BatchOperationSheetRemove.h"

std::unique_ptr<BatchOperation> CreateOperation(int typeCode) {
    // For the classes shown, each case's code is the one their GetTypeCode returns, so a saved
    // operation comes back as its own type.
    switch (typeCode) {
    case OperationType::kPrint:
        return std::make_unique<BatchOperationPrint>();
    case OperationType::kFont:
        return std::make_unique<BatchOperationFont>();
    case OperationType::kProperties:
        return std::make_unique<BatchOperationProperties>();
    case OperationType::kFormula:
        return std::make_unique<BatchOperationFormula>();
    case OperationType::kConvert:
        return std::make_unique<BatchOperationConvert>();
    case OperationType::kReplace:
        return std::make_unique<BatchOperationReplace>();
    case OperationType::kChart:
        return std::make_unique<BatchOperationChart>();
    case OperationType::kSheetRemove:
        return std::make_unique<BatchOperationSheetRemove>();
    default:
        // Any code not listed above gives null instead of an operation.
        return nullptr;
    }
}
