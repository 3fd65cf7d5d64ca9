// An operation's project-file block as text and back, for round trips.
#pragma once
#include "engine/BatchOperation.h"
#include "operations/OperationFactory.h"

#include <memory>
#include <sstream>
#include <string>

namespace testsupport {

// The whole block Save writes: "[Operation]", the type code, the keys.
inline std::string SavedBlock(const BatchOperation& operation) {
    std::ostringstream out;
    operation.Save(out);
    return out.str();
}

// Reads key lines into the operation as the project reader does once it has
// taken the block's first two lines.
inline void LoadBody(BatchOperation& operation, const std::string& body) {
    std::istringstream in(body);
    operation.Load(in);
}

// Reads a whole block as Save writes it.
inline void LoadBlock(BatchOperation& operation, const std::string& block) {
    std::istringstream in(block);
    std::string line;
    std::getline(in, line);  // [Operation]
    std::getline(in, line);  // the type code
    operation.Load(in);
}

// The operation as a project file gives it back: a new operation of its kind
// that read the block this one writes.
inline std::unique_ptr<BatchOperation> Reloaded(const BatchOperation& operation) {
    auto copy = CreateOperation(operation.GetTypeCode());
    LoadBlock(*copy, SavedBlock(operation));
    return copy;
}

}  // namespace testsupport
